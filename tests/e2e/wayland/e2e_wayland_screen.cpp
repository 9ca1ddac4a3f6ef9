// The real grabbit's screen grabs in a Wayland session (sway with XWayland): Print and the areas
// show Wayland windows as the compositor does, the pictures reach Wayland programs' pastes, and
// the dragged area is chosen on a still picture of the screen.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <memory>

#include "capture/main_window.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/wayland/wayland_session.h"

namespace {

using namespace e2e;

QImage pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 3 & 0xff, y * 5 & 0xff, (x + y) & 0xff));
    }
    return image;
}

class WaylandScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        session_ = std::make_unique<WaylandSession>();
        // A Wayland program's window fills the screen behind grabbit's: an X server sees none
        // of it.
        picture_ = std::make_unique<ProgramFolder>();
        pattern(640, 480).save(picture_->file(QStringLiteral("pattern.png")));
        viewer_ = session_->start(QStringLiteral("weston-image"), picture_->path(),
                                  {picture_->file(QStringLiteral("pattern.png"))});
    }
    static void TearDownTestSuite() {
        viewer_->kill();
        viewer_->waitForFinished();
        viewer_.reset();
        picture_.reset();
        session_.reset();
    }

    ~WaylandScreenTest() override {
        if (grabbit) {
            grabbit->kill();
            grabbit->waitForFinished();
        }
    }

    WaylandSession& session() { return *session_; }

    void start() {
        ASSERT_TRUE(session().ok()) << "sway did not start";
        folder.writeGrabbitSettings("0,1,0,0,1,0,1,0");
        grabbit = session().start(folder.file(QStringLiteral("grabbit")), folder.path());
        mainWindow = waitForGrabbitWindow();
        ASSERT_FALSE(mainWindow.isEmpty());
    }

    // The screen as grim, a Wayland screenshot program, sees it once it has stopped changing.
    QImage screen() {
        QImage last;
        QImage now;
        waitUntil([&] {
            last = now;
            now = imageFrom(session().run(QStringLiteral("grim"), {QStringLiteral("-")}).out);
            return !now.isNull() && now == last;
        });
        return now;
    }

    QByteArray paste(const QString& type) {
        return session()
            .run(QStringLiteral("wl-paste"),
                 {QStringLiteral("--no-newline"), QStringLiteral("--type"), type})
            .out;
    }

    QImage waitForBitmap(const QString& name) const {
        QImage image;
        waitUntil([&] { return image.load(folder.file(name)); });
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // The keyboard to the Wayland program's window.
    void focusTheWaylandWindow() {
        ASSERT_TRUE(session().sway(QStringLiteral("[shell=\"xdg_shell\"] focus")));
    }

    // Clicks a control of the main window.
    void clickControl(const char* name) {
        clickInWindow(mainWindow, innerOrigin(mainWindow, mainForm.form()) + mainForm.centre(name));
    }

    void copy(const QByteArray& text) {
        ASSERT_EQ(session().run(QStringLiteral("wl-copy"), {}, text).exitCode, 0);
    }

    FormModel<capture::MainWindow> mainForm;
    ProgramFolder folder;
    std::unique_ptr<QProcess> grabbit;
    QString mainWindow;

  private:
    static inline std::unique_ptr<WaylandSession> session_;
    static inline std::unique_ptr<ProgramFolder> picture_;
    static inline std::unique_ptr<QProcess> viewer_;
};

TEST_F(WaylandScreenTest, PrintSavesTheScreenAsGrimSeesItAndWaylandProgramsPasteIt) {
    start();
    const QImage before = screen();
    ASSERT_EQ(before.size(), session().screen());
    ASSERT_EQ(session()
                  .run(folder.file(QStringLiteral("grabbit")), {QStringLiteral("--print")}, {}, 20s,
                       folder.path())
                  .exitCode,
              0);
    const QImage saved = waitForBitmap(QStringLiteral("screen1.BMP"));
    ASSERT_EQ(saved.size(), before.size());
    EXPECT_EQ(saved, before);
    EXPECT_EQ(imageFrom(paste(QStringLiteral("image/png"))), before);
}

TEST_F(WaylandScreenTest, AltPrintTakesTheActiveX11WindowElseTheWholeScreen) {
    start();
    const auto altPrint = [&] {
        return session()
                   .run(folder.file(QStringLiteral("grabbit")), {QStringLiteral("--alt-print")}, {},
                        20s, folder.path())
                   .exitCode == 0;
    };
    // grabbit's own window is an X11 window: its place is known. sway learns its title a moment
    // after the X server does.
    ASSERT_TRUE(waitUntil(
        [&] { return session().sway(QStringLiteral("[title=\"GRABBIT W95 and NT\"] focus")); }));
    const Geometry window = geometry(mainWindow);
    const QImage before = screen();
    ASSERT_TRUE(altPrint());
    const QImage saved = waitForBitmap(QStringLiteral("screen1.BMP"));
    ASSERT_EQ(saved.size(), QSize(window.width, window.height));
    EXPECT_EQ(saved, before.copy(window.x, window.y, window.width, window.height));

    // A Wayland window active: the compositor tells no program where it is.
    focusTheWaylandWindow();
    ASSERT_TRUE(altPrint());
    EXPECT_EQ(waitForBitmap(QStringLiteral("screen2.BMP")).size(), session().screen());
}

TEST_F(WaylandScreenTest, APastedAreaCaptureIsTheAreaWithItsTextAndCapturedOnce) {
    start();
    clickControl("Option6");  // "Capture Predefined Screen Area"
    const QImage before = screen();
    copy("the area's text");
    const QImage saved = waitForBitmap(QStringLiteral("screen1.BMP"));
    // The default area: 100 x 100 pixels from (100, 75).
    const QImage area = before.copy(100, 75, 100, 100);
    ASSERT_EQ(saved.size(), area.size());
    EXPECT_EQ(saved, area);
    EXPECT_EQ(imageFrom(paste(QStringLiteral("image/png"))), area);
    EXPECT_EQ(paste(QStringLiteral("text/plain;charset=utf-8")), "the area's text");

    // grabbit's own picture on the clipboard started no capture: the next copy's is the second.
    copy("the next text");
    ASSERT_FALSE(waitForBitmap(QStringLiteral("screen2.BMP")).isNull());
    EXPECT_FALSE(folder.exists(QStringLiteral("screen3.BMP")));
    EXPECT_EQ(folder.read(QStringLiteral("screen.TXT")), "the area's text\r\nthe next text\r\n");
}

TEST_F(WaylandScreenTest, ADragOnTheStillScreenSavesTheDraggedPixels) {
    // A window of its own that goes during the drag: the pixels saved are those the user saw.
    pattern(300, 200).mirrored().save(folder.file(QStringLiteral("gone.png")));
    std::unique_ptr<QProcess> goes = session().start(QStringLiteral("weston-image"), folder.path(),
                                                     {folder.file(QStringLiteral("gone.png"))});
    start();
    clickControl("Option7");  // "Capture by Define Screen Area"
    copy("drag text");
    const auto box = waitForNewWindow(kGrabbitTitle, {mainWindow});
    ASSERT_TRUE(box) << "no question before the drag";
    pressKeys(*box, {QStringLiteral("Return")});
    ASSERT_TRUE(waitUntil([] { return !fullScreenWindow(QStringLiteral("grabbit")).isEmpty(); }))
        << "no still picture of the screen";
    const QImage still = screen();
    // Pressed at one place; the rectangle starts at the first move and ends at the last.
    const auto mouse = [](const QStringList& action) {
        ASSERT_EQ(run(QStringLiteral("xdotool"), action).exitCode, 0);
    };
    mouse({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("200")});
    mouse({QStringLiteral("mousedown"), QStringLiteral("1")});
    goes->kill();
    goes->waitForFinished();
    mouse({QStringLiteral("mousemove"), QStringLiteral("310"), QStringLiteral("210")});
    mouse({QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("420")});
    mouse({QStringLiteral("mousemove"), QStringLiteral("520"), QStringLiteral("380")});
    mouse({QStringLiteral("mouseup"), QStringLiteral("1")});
    const QImage saved = waitForBitmap(QStringLiteral("screen1.BMP"));
    const QImage dragged = still.copy(310, 210, 210, 170);
    ASSERT_EQ(saved.size(), dragged.size());
    EXPECT_EQ(saved, dragged);
    EXPECT_NE(screen().copy(310, 210, 210, 170), dragged) << "the drag saved the screen unchanged";
}

// The portal's route, taken where the compositor offers no screen copy: xdg-desktop-portal with
// its wlroots back end (and GTK's for the access check) on a D-Bus session of its own, with
// PipeWire. Its picture is what grim gives.
TEST_F(WaylandScreenTest, ThePortalsScreenshotIsTheScreenAsGrimSeesIt) {
    ASSERT_TRUE(session().ok()) << "sway did not start";
    ASSERT_TRUE(session().startBus()) << "no D-Bus session";
    QFile::copy(QStringLiteral(PORTAL_SCREENSHOT_PROBE), folder.file(QStringLiteral("probe")));
    session().handOver(folder.path());
    const QImage before = screen();
    const Output shot = session().run(folder.file(QStringLiteral("probe")), {}, {}, 30s);
    ASSERT_EQ(shot.exitCode, 0) << "the desktop portal gave no screenshot";
    EXPECT_EQ(imageFrom(shot.out), before);
}

}  // namespace
