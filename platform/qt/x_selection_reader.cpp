/*
 * Reads the X11 clipboard over an xcb connection of its own, with an input-only window that is
 * never mapped as the requestor. A read asks for a conversion, waits for the owner's notice, then
 * takes the bytes out of one property on that window; large data comes piece by piece through the
 * same property. Since the requests share the window, the property and the event queue, one
 * conversion must finish before the next starts. The caller's deadline bounds the waits for
 * events, during which other Qt events keep running.
 */
#include "platform/qt/x_selection_reader.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace qtdesk {

namespace {

// The event loop runs in slices this long between looks at the connection: the socket may be
// quiet while xcb already holds the event.
constexpr qint64 kSliceMs = 20;
// More than any picture this program takes: an owner that sends without end is cut off.
constexpr qsizetype kMaxBytes = qsizetype{1} << 30;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

}  // namespace

XSelectionReader::XSelectionReader() {
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the destructor can disconnect either
    // way; property_ and window_ are not assigned then.
    if (xcb_connection_has_error(connection_))
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_window_t window = xcb_generate_id(connection_);
    // incremental() learns of each new piece from these events, so the window must ask for them.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    property_ = atom("GRABBIT_SELECTION");
    window_ = window;
}

XSelectionReader::~XSelectionReader() {
    xcb_disconnect(connection_);
}

xcb_atom_t XSelectionReader::atom(const QByteArray& name) {
    if (const auto found = atoms_.find(name); found != atoms_.end())
        return found->second;
    // The 0 lets the server create an atom it does not know yet, so XCB_ATOM_NONE here means that
    // the request failed.
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr));
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    atoms_[name] = value;
    return value;
}

// Hands the first wanted event to the caller, who must free it; the others are discarded for good.
// Queued events are looked at before the deadline, so one that is already here is returned even
// when time is up. Null means that time ran out or the connection broke.
xcb_generic_event_t* XSelectionReader::waitFor(
    const std::function<bool(const xcb_generic_event_t*)>& wanted, const QDeadlineTimer& deadline) {
    // Requests may still sit in xcb's buffer, and an owner cannot answer one that was never sent.
    xcb_flush(connection_);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if (wanted(event))
                return event;
            std::free(event);
        }
        if (xcb_connection_has_error(connection_) || deadline.hasExpired())
            return nullptr;
        QEventLoop loop;
        QSocketNotifier notifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        // With 500 ms left the slice is 20 ms, with 7 ms left it is 7.
        QTimer::singleShot(std::clamp<qint64>(deadline.remainingTime(), 0, kSliceMs), &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
}

bool XSelectionReader::takeProperty(xcb_atom_t& type, QByteArray& bytes) {
    // The 1 deletes the property once it is read to its end, which also tells an incremental owner
    // to send the next piece. The length counts units of 4 bytes: 2^30 / 4 = 2^28.
    const XcbPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 1, window_, property_,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxBytes / 4),
                               nullptr));
    if (!reply)
        return false;
    type = reply->type;
    const int length = xcb_get_property_value_length(reply.get());
    bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
    return true;
}

XSelectionReader::Reply XSelectionReader::convert(const QByteArray& target,
                                                  const QDeadlineTimer& deadline) {
    const xcb_atom_t targetAtom = atom(target);
    const xcb_atom_t clipboard = atom("CLIPBOARD");
    xcb_convert_selection(connection_, window_, clipboard, targetAtom, property_, XCB_CURRENT_TIME);
    const XcbPtr<xcb_generic_event_t> event(waitFor(
        [&](const xcb_generic_event_t* e) {
            // Owners deliver this notice with SendEvent, which sets the top bit: type 31 arrives
            // as 159, and the mask gives 31 again.
            if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                return false;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
            // Comparing the target drops a late answer to an earlier request for another type that
            // ran out of time.
            return notify->requestor == window_ && notify->selection == clipboard &&
                   notify->target == targetAtom;
        },
        deadline));
    if (!event)
        return {};
    // No property means that the owner cannot give this type, or that the clipboard has no owner.
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property ==
        XCB_ATOM_NONE)
        return {Outcome::Refused, {}};
    xcb_atom_t type = XCB_ATOM_NONE;
    QByteArray bytes;
    if (!takeProperty(type, bytes))
        return {Outcome::Refused, {}};
    // Data larger than one request comes in pieces, each asked for by deleting the last.
    if (type == atom("INCR"))
        return incremental(deadline);
    return {Outcome::Data, bytes};
}

XSelectionReader::Reply XSelectionReader::incremental(const QDeadlineTimer& deadline) {
    QByteArray whole;
    for (;;) {
        const XcbPtr<xcb_generic_event_t> event(waitFor(
            [&](const xcb_generic_event_t* e) {
                if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                // Our own deletion of the property raises this event too, with another state, and
                // must not count as a piece.
                return notify->window == window_ && notify->atom == property_ &&
                       notify->state == XCB_PROPERTY_NEW_VALUE;
            },
            deadline));
        if (!event)
            return {};
        xcb_atom_t type = XCB_ATOM_NONE;
        QByteArray piece;
        if (!takeProperty(type, piece))
            return {Outcome::Refused, {}};
        // An empty piece is the owner's mark for the end of the data.
        if (piece.isEmpty())
            return {Outcome::Data, whole};
        if (whole.size() + piece.size() > kMaxBytes)
            return {Outcome::Refused, {}};
        whole += piece;
    }
}

XSelectionReader::Reply XSelectionReader::targets(const QList<QByteArray>& names,
                                                  const QDeadlineTimer& deadline,
                                                  QList<QByteArray>& offered) {
    // Cleared first, so that a failed conversion leaves no types of an earlier call behind.
    offered.clear();
    Reply reply = convert("TARGETS", deadline);
    if (reply.outcome != Outcome::Data)
        return reply;
    // The answer is an array of 4-byte atoms: 20 bytes hold 5 types.
    const auto count = static_cast<std::size_t>(reply.bytes.size()) / sizeof(xcb_atom_t);
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(reply.bytes.constData());
    // The result keeps the order of names, not the owner's order.
    for (const QByteArray& name : names) {
        if (std::find(atoms, atoms + count, atom(name)) != atoms + count)
            offered.append(name);
    }
    return reply;
}

}  // namespace qtdesk
