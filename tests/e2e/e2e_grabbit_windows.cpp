// The real grabbit's windows on the desktop, bare and under a window manager: the boxes and
// dialogs of its topmost main window come above it, the main window keeps its size and comes
// back to its place, and its controls stay readable over the last capture.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <functional>

#include "capture/definesize_window.h"
#include "capture/main_window.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_stacking.h"
#include "tests/e2e/support/x_window_manager_check.h"

namespace {

using namespace e2e;

constexpr QRgb kMagenta = 0xffff00ff;

bool sameGeometry(const Geometry& a, const Geometry& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A property of a window as xprop prints it.
QString property(const QString& window, const QString& name) {
    return QString::fromUtf8(
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name}).out);
}

// "program specified minimum size: 337 by 451" and the like, as "337x451".
QString sizeHint(const QString& hints, const QString& which) {
    const QRegularExpression line(
        QStringLiteral("program specified %1 size: (\\d+) by (\\d+)").arg(which));
    const auto match = line.match(hints);
    return match.hasMatch() ? match.captured(1) + QLatin1Char('x') + match.captured(2) : QString();
}

class GrabbitWindowsTest : public DesktopTest {
  protected:
    // Starts grabbit without the start-up help, saving pictures; returns the main window.
    QString start() {
        folder.writeGrabbitSettings();
        grabbit = folder.start(QStringLiteral("grabbit"));
        mainWindow = waitForGrabbitWindow();
        return mainWindow;
    }

    QPoint inMain(const std::string& control) const {
        return innerOrigin(mainWindow, mainForm.form()) + mainForm.centre(control);
    }

    void chooseUtility(const std::string& item) {
        ASSERT_TRUE(chooseFromFirstMenu(mainWindow, mainForm.form(), item))
            << "the Utilities menu did not open";
    }

    // Waits until the main window is back, where it was and as large as it was.
    void expectBackAt(const Geometry& before, const char* after) {
        EXPECT_TRUE(waitUntil([&] {
            return visibleWindows(kGrabbitTitle).contains(mainWindow) &&
                   sameGeometry(geometry(mainWindow), before);
        })) << "after "
            << after << " the main window is at " << geometry(mainWindow).x << ", "
            << geometry(mainWindow).y << " instead of " << before.x << ", " << before.y;
    }

    const FormModel<capture::MainWindow> mainForm;
    std::unique_ptr<QProcess> grabbit;
    QString mainWindow;
};

TEST_F(GrabbitWindowsTest, BoxesAndDialogsOfTheTopmostWindowComeAboveIt) {
    ASSERT_FALSE(start().isEmpty());
    struct Case {
        const char* what;
        QString title;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"the hot-key box", QStringLiteral("^grabbit$"),
         [&] { clickInWindow(mainWindow, inMain("Image1")); }},
        {"the printer dialog", QStringLiteral("^Print"), [&] { chooseUtility("PrinterSetup"); }},
        {"the file dialog", QStringLiteral("^Save As$"), [&] { chooseUtility("ctdd"); }},
        {"the input box", kGrabbitTitle,
         [&] {
             folder.write(QStringLiteral("bitmpath.txt"), "\"/no/such/paint\"\r\n");
             clickInWindow(mainWindow, inMain("Option4"));
             setClipboardText("starts the hand-off");
         }},
        {"the help viewer", QStringLiteral("^GRABBIT.hlp$"),
         [&] { pressKeys(mainWindow, {QStringLiteral("F1")}); }},
        {"the missing help file's message", QStringLiteral("^Help$"),
         [&] {
             QFile::remove(folder.file(QStringLiteral("GRABBIT.hlp")));
             pressKeys(mainWindow, {QStringLiteral("F1")});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        const auto window = waitForNewWindow(c.title, {mainWindow});
        ASSERT_TRUE(window) << "it did not come up";
        EXPECT_TRUE(waitUntil([&] {
            return stackedAbove(window->toULong(), mainWindow.toULong());
        })) << "it lies below the main window";
        requestClose(*window);
        ASSERT_TRUE(waitUntil([&] { return windowGone(*window); })) << "it did not close";
    }
    EXPECT_EQ(grabbit->state(), QProcess::Running);
}

TEST_F(GrabbitWindowsTest, TheMainWindowHasAFixedSize) {
    ASSERT_FALSE(start().isEmpty());
    const Geometry g = geometry(mainWindow);
    const QString size = QString::number(g.width) + QLatin1Char('x') + QString::number(g.height);
    const QString hints = property(mainWindow, QStringLiteral("WM_NORMAL_HINTS"));
    EXPECT_EQ(sizeHint(hints, QStringLiteral("minimum")), size) << hints.toStdString();
    EXPECT_EQ(sizeHint(hints, QStringLiteral("maximum")), size) << hints.toStdString();
    // The Motif functions say the same: move, minimise and close (4 + 8 + 32), no resize (2)
    // and no maximise (16).
    QString motif;
    EXPECT_TRUE(waitUntil([&] {
        motif = property(mainWindow, QStringLiteral("_MOTIF_WM_HINTS"));
        return motif.contains(QStringLiteral("= 0x3, 0x2c,"));
    })) << motif.toStdString();
    if (!windowManagerOwnsScreen())
        return;
    // What the window manager makes of the hints: it may move and minimise the window, nothing
    // more.
    QString actions;
    ASSERT_TRUE(waitUntil([&] {
        actions = property(mainWindow, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
        return actions.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE"));
    })) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")))
        << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")))
        << actions.toStdString();
}

TEST_F(GrabbitWindowsTest, TheMainWindowComesBackToItsPlace) {
    ASSERT_FALSE(start().isEmpty());
    const Geometry before = geometry(mainWindow);

    // definesize minimises the main window; its "Done" restores it.
    chooseUtility("DefineATC");
    const auto definesize = waitForNewWindow(kGrabbitTitle, {mainWindow});
    ASSERT_TRUE(definesize) << "definesize did not open";
    const FormModel<capture::DefinesizeWindow> area;
    clickInWindow(*definesize, innerOrigin(*definesize, area.form()) + area.centre("Command1"));
    ASSERT_TRUE(waitUntil([&] { return windowGone(*definesize); }));
    expectBackAt(before, "definesize");

    // The bitmap viewer minimises it too; Esc gives it back.
    chooseUtility("ViewLCB");
    QString viewer;
    ASSERT_TRUE(waitUntil([&] {
        return !(viewer = fullScreenWindow(QStringLiteral("^grabbit$"))).isEmpty();
    })) << "the bitmap viewer did not come up";
    pressKeys(viewer, {QStringLiteral("Escape")});
    expectBackAt(before, "the bitmap viewer");

    if (!windowManagerOwnsScreen())
        return;
    // The user minimises it from the frame and brings it back.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), mainWindow});
    ASSERT_TRUE(waitUntil([&] { return !visibleWindows(kGrabbitTitle).contains(mainWindow); }));
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), mainWindow});
    expectBackAt(before, "minimise and restore");
}

TEST_F(GrabbitWindowsTest, TheBitmapViewerIsWhiteWithItsDateLabelBeforeAnyPicture) {
    ASSERT_FALSE(start().isEmpty());
    chooseUtility("ViewLCB");
    QString viewer;
    ASSERT_TRUE(waitUntil(
        [&] { return !(viewer = fullScreenWindow(QStringLiteral("^grabbit$"))).isEmpty(); }));
    // White all round; at the start of the middle row, where the empty picture box (as wide as
    // the screen) begins, the label's caption.
    const auto looksRight = [] {
        const QImage screen = screenshot().convertToFormat(QImage::Format_RGB32);
        for (const QPoint corner : {QPoint(5, 5), QPoint(1274, 5), QPoint(5, 1018),
                                    QPoint(1274, 1018), QPoint(640, 300)}) {
            if (screen.pixel(corner) != 0xffffffff)
                return false;
        }
        for (int y = 500; y < 524; ++y) {
            for (int x = 0; x < 80; ++x) {
                if (qGray(screen.pixel(x, y)) < 100)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(waitUntil(looksRight)) << "not white, or no date label in the middle row";
    pressKeys(viewer, {QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return visibleWindows(kGrabbitTitle).contains(mainWindow); }));
}

// The window that has the keyboard now, as xdotool names windows.
QString focusedWindow() {
    return QString::fromUtf8(
        run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).out.trimmed());
}

TEST_F(GrabbitWindowsTest, EachViewerTakesTheKeyboardAndEscClosesIt) {
    ASSERT_FALSE(start().isEmpty());
    setClipboardText("captured text");
    ASSERT_TRUE(
        waitUntil([&] { return folder.read(QStringLiteral("screen.TXT")).contains("captured"); }));

    chooseUtility("ViewLCT");
    const auto text = waitForNewWindow(kGrabbitTitle, {mainWindow});
    ASSERT_TRUE(text) << "the text viewer did not come up";
    // Nobody gives the viewer the keyboard but the viewer itself where no manager runs.
    ASSERT_TRUE(waitUntil([&] { return focusedWindow() == *text; }))
        << "the text viewer did not get the keyboard";
    typeText(QStringLiteral("typed here"));
    // Copied in the viewer, the text is captured like any other copy.
    pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    EXPECT_TRUE(waitUntil([&] {
        return folder.read(QStringLiteral("screen.TXT")).contains("typed here");
    })) << "the typed text did not arrive";
    pressKeys({QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return !visibleWindows(kGrabbitTitle).contains(*text); }))
        << "Esc did not close the text viewer";
    EXPECT_FALSE(waitForNewWindow(kGrabbitTitle, {mainWindow, *text}, 1s))
        << "Esc opened another window";
    // The keyboard goes back to the window that had it before the viewer.
    EXPECT_TRUE(waitUntil([&] { return focusedWindow() == mainWindow; }, 5s))
        << "the keyboard is at " << focusedWindow().toStdString();

    chooseUtility("ViewLCB");
    QString picture;
    ASSERT_TRUE(waitUntil([&] {
        return !(picture = fullScreenWindow(QStringLiteral("^grabbit$"))).isEmpty();
    })) << "the bitmap viewer did not come up";
    ASSERT_TRUE(waitUntil([&] { return focusedWindow() == picture; }))
        << "the bitmap viewer did not get the keyboard";
    pressKeys({QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([] { return fullScreenWindow(QStringLiteral("^grabbit$")).isEmpty(); }))
        << "Esc did not close the bitmap viewer";
    EXPECT_FALSE(waitForNewWindow(kGrabbitTitle, {mainWindow, *text}, 1s))
        << "Esc opened another window";
}

TEST_F(GrabbitWindowsTest, ControlsStayReadableOverTheLastCapture) {
    ASSERT_FALSE(start().isEmpty());
    QImage picture(1280, 1024, QImage::Format_RGB32);
    picture.fill(kMagenta);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    setClipboard(png, QStringLiteral("image/png"));
    ASSERT_TRUE(waitUntil([&] { return folder.exists(QStringLiteral("screen1.BMP")); }));
    // The picture is the main window's background now: it shows in the gaps between the
    // controls, while the controls keep their own colours, as before the capture.
    const Geometry g = geometry(mainWindow);
    const QPoint inner(g.x + innerOrigin(mainWindow, mainForm.form()).x(),
                       g.y + innerOrigin(mainWindow, mainForm.form()).y());
    const QRect area(inner, mainForm.size());
    QImage screen;
    ASSERT_TRUE(waitUntil([&] {
        screen = screenshot().convertToFormat(QImage::Format_RGB32);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (screen.pixel(x, y) == kMagenta)
                    return true;
            }
        }
        return false;
    })) << "the picture did not become the background";
    screen = steadyScreen().convertToFormat(QImage::Format_RGB32);
    for (const auto& control : mainForm.form().controls()) {
        using platform::ControlKind;
        const ControlKind kind = control->kind();
        if (!control->visible() || kind == ControlKind::Line || kind == ControlKind::Image ||
            kind == ControlKind::ClipboardWatcher) {
            continue;
        }
        const QRect rect = pixelRect(*control).translated(inner);
        int through = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                through += screen.pixel(x, y) == kMagenta;
        }
        EXPECT_EQ(through, 0) << control->name() << ": the picture shows through";
    }
    // The blue bar lies over the frame's corner, and the frame's caption on it in white.
    // Inside the text box's own frame, whose edges may be light.
    const QRect bar = mainForm.rect("Text4").translated(inner).adjusted(3, 3, -3, -3);
    bool blue = false;
    bool white = false;
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        for (int x = bar.left(); x <= bar.right(); ++x) {
            blue = blue || screen.pixel(x, y) == 0xff0000ff;
            white = white || (qRed(screen.pixel(x, y)) > 200 && qGreen(screen.pixel(x, y)) > 200);
        }
    }
    EXPECT_TRUE(blue) << "the bar does not show";
    EXPECT_TRUE(white) << "no caption in white on the bar";
}

}  // namespace
