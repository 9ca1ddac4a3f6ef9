// The real lumora in a Wayland session (sway with XWayland): it starts, fills its slots and shows
// a picture across the screen, as seen by grim, a Wayland screenshot program.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <memory>

#include "tests/e2e/support/browser_places.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/wayland/wayland_session.h"

namespace {

using namespace e2e;

const QColor kNavy(0, 0, 128);

class WaylandLumoraTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { session_ = std::make_unique<WaylandSession>(); }
    static void TearDownTestSuite() { session_.reset(); }

    ~WaylandLumoraTest() override {
        if (lumora) {
            lumora->kill();
            lumora->waitForFinished();
        }
    }

    QImage screen() {
        return imageFrom(session_->run(QStringLiteral("grim"), {QStringLiteral("-")}).out);
    }

    static inline std::unique_ptr<WaylandSession> session_;
    ProgramFolder folder;
    BrowserPlaces places;
    std::unique_ptr<QProcess> lumora;
};

TEST_F(WaylandLumoraTest, ItFillsASlotAndShowsThePictureAcrossTheScreen) {
    ASSERT_TRUE(session_->ok()) << "sway did not start";
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.file(QStringLiteral("a.bmp")), "BMP"));
    // The pictures of the program folder, on navy blue (colour 1).
    folder.write(QStringLiteral("LUMORA.INI"), "3,1,0,\"" + folder.path().toUtf8() + "\",0\r\n");
    lumora = session_->start(folder.file(QStringLiteral("lumora")), folder.path());
    const auto browser = waitForWindow(kLumoraTitle);
    ASSERT_TRUE(browser) << "the browser did not come up";

    QRect inner;
    ASSERT_TRUE(waitUntil([&] {
        inner = places.innerArea(*browser, screen());
        return !inner.isEmpty();
    })) << "the browser's inner area was not found";
    const Geometry g = geometry(*browser);
    clickInWindow(*browser,
                  places.laidOut(inner, "File1").translated(-g.x, -g.y).topLeft() + QPoint(20, 8));
    const QPoint slot = places.laidOut(inner, "open", 0).center();
    ASSERT_TRUE(waitUntil([&] { return nearColour(screen().pixelColor(slot), Qt::red); }))
        << "the slot shows no picture";

    // A click on the thumbnail: the picture at its own size in the middle of the show window,
    // which sway makes full screen, above its bars and borders.
    clickInWindow(*browser, slot - QPoint(g.x, g.y));
    const auto show = waitForNewWindow(kLumoraTitle, {*browser});
    ASSERT_TRUE(show) << "no show window";
    Geometry shown;
    ASSERT_TRUE(waitUntil([&] {
        shown = geometry(*show);
        return shown.x == 0 && shown.y == 0 && shown.width == session_->screen().width() &&
               shown.height == session_->screen().height();
    })) << "the show is not full screen";
    // The show lays the picture out for a window as large as the screen.
    const QPoint centre = QPoint(shown.x, shown.y) +
                          QPoint(session_->screen().width() / 2, session_->screen().height() / 2);
    EXPECT_TRUE(waitUntil([&] {
        const QImage shot = screen();
        const auto is = [&](int dx, int dy, const QColor& colour) {
            return nearColour(shot.pixelColor(centre + QPoint(dx, dy)), colour);
        };
        return is(0, 0, Qt::red) && is(-97, -47, Qt::red) && is(96, 46, Qt::red) &&
               is(-104, 0, kNavy) && is(104, 0, kNavy) && is(0, -54, kNavy) && is(0, 54, kNavy) &&
               is(-centre.x() + shown.x + 2, 0, kNavy);
    })) << "the picture is not shown in the middle of the show";
    EXPECT_EQ(lumora->state(), QProcess::Running);
}

}  // namespace
