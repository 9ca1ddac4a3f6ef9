// Requests other programs make of the program's own clipboard owner, made by a requestor with a
// window of its own on the real X server: what the owner learns of a program that pastes, and
// MULTIPLE requests that ask for nothing or type their pairs ATOM.
#include <gtest/gtest.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/clipboard/clipboard_offer.h"
#include "platform/x11/x_selection_owner.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Ptr = std::unique_ptr<T, Free>;

// Another program on the clipboard: one connection, one window, as a word processor has.
class Requestor {
  public:
    Requestor() : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
        xcb_flush(connection_);
    }
    ~Requestor() { xcb_disconnect(connection_); }
    Requestor(const Requestor&) = delete;
    Requestor& operator=(const Requestor&) = delete;

    xcb_atom_t atom(const char* name) {
        const Ptr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    // Asks the clipboard's owner, which this process's event loop serves, for the target: the
    // bytes of the answer, or nothing when it was refused or never came.
    std::optional<std::vector<char>> convert(const char* target) {
        return convert(atom(target), atom("GRABBIT_TEST"));
    }
    std::optional<std::vector<char>> convert(xcb_atom_t target, xcb_atom_t property) {
        xcb_convert_selection(connection_, window_, atom("CLIPBOARD"), target, property,
                              XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents();
            while (const Ptr<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
                if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                    continue;
                const auto* done =
                    reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
                if (done->property == XCB_ATOM_NONE)
                    return std::nullopt;
                return propertyBytes(done->property);
            }
            pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&ready, 1, 5);
        }
        return std::nullopt;
    }
    void setPairs(xcb_atom_t property, xcb_atom_t type, const std::vector<xcb_atom_t>& pairs) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, property, type, 32,
                            static_cast<uint32_t>(pairs.size()), pairs.data());
        xcb_flush(connection_);
    }

  private:
    std::vector<char> propertyBytes(xcb_atom_t property) {
        const Ptr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 1, window_, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 0x10000),
                                   nullptr));
        if (!reply)
            return {};
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return {bytes, bytes + xcb_get_property_value_length(reply.get())};
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

// One X server for the suite; the owner needs an event loop, not a screen.
class SelectionRequestsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        session_ = new XSession;
        static int argc = 1;
        static char name[] = "e2e_selection_requests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete session_;
        session_ = nullptr;
    }

    static XSession* session_;
};

XSession* SelectionRequestsTest::session_ = nullptr;

QImage tile() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

TEST_F(SelectionRequestsTest, AProgramThatPastedByAnotherListIsKnownUntilItAsksAgain) {
    qtdesk::XSelectionOwner owner;
    Requestor writer;
    Requestor onlyLooks;
    ASSERT_TRUE(owner.own(std::make_shared<qtdesk::ClipboardOffer>(tile())));
    ASSERT_TRUE(writer.convert("TARGETS"));
    ASSERT_TRUE(onlyLooks.convert("TARGETS"));
    ASSERT_TRUE(writer.convert("image/png"));
    EXPECT_FALSE(owner.pasterListAge()) << "the list it pasted by is the current one";

    const auto text = std::make_shared<qtdesk::ClipboardOffer>(QStringLiteral("name"));
    ASSERT_TRUE(owner.own(text));
    // The one that pasted was told of a picture; the one that only looked does not count.
    const std::optional<double> age = owner.pasterListAge();
    ASSERT_TRUE(age);
    EXPECT_GE(*age, 0);
    EXPECT_LT(*age, 10);
    // Asking the text for a picture, by the old list, is no paste of it.
    EXPECT_FALSE(writer.convert("image/png"));
    EXPECT_FALSE(text->taken());

    ASSERT_TRUE(writer.convert("TARGETS"));
    EXPECT_FALSE(owner.pasterListAge());
    ASSERT_TRUE(writer.convert("UTF8_STRING"));
    EXPECT_TRUE(text->taken());
}

TEST_F(SelectionRequestsTest, MultipleRequestsAskingForNothingOrTypedAtomAreAnswered) {
    qtdesk::XSelectionOwner owner;
    Requestor requestor;
    ASSERT_TRUE(owner.own(std::make_shared<qtdesk::ClipboardOffer>(QStringLiteral("name"))));
    const xcb_atom_t pairs = requestor.atom("GRABBIT_PAIRS");

    requestor.setPairs(pairs, requestor.atom("ATOM_PAIR"), {});
    EXPECT_TRUE(requestor.convert(requestor.atom("MULTIPLE"), pairs));

    const xcb_atom_t into = requestor.atom("GRABBIT_TEXT");
    requestor.setPairs(pairs, XCB_ATOM_ATOM, {requestor.atom("UTF8_STRING"), into});
    const std::optional<std::vector<char>> answered =
        requestor.convert(requestor.atom("MULTIPLE"), pairs);
    ASSERT_TRUE(answered);
    ASSERT_EQ(answered->size(), 2 * sizeof(xcb_atom_t));
    xcb_atom_t result[2];
    std::memcpy(result, answered->data(), sizeof(result));
    EXPECT_EQ(result[1], into) << "the text was refused";
    // The owner still answers.
    const std::optional<std::vector<char>> text = requestor.convert("UTF8_STRING");
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text->begin(), text->end()), "name");
}

}  // namespace
