#include <gtest/gtest.h>

#include <QImage>
#include <optional>

#include "capture/definesize_window.h"
#include "capture/main_window.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/screen_patterns.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_test_client.h"

namespace {

using namespace e2e;

QImage clipboardImage() {
    return QImage::fromData(clipboard(QStringLiteral("image/png")));
}

// Waits for a picture of that size on the clipboard.
QImage waitForClipboardImage(QSize size) {
    QImage image;
    waitUntil([&] {
        image = clipboardImage();
        return image.size() == size;
    });
    return image;
}

class BitmapCaptureTest : public PatternedDesktopTest {
  protected:
    void TearDown() override { client->setActiveWindow(0); }

    // Starts grabbit without the start-up help; returns the main window.
    QString start() {
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        grabbit = folder.start(QStringLiteral("grabbit"));
        mainWindow = waitForGrabbitWindow();
        return mainWindow;
    }

    // Opens definesize from the Utilities menu, types top, left and right, and clicks "Done";
    // true when the window closed.
    bool defineArea(const char* top, const char* left, const char* right) {
        const bool opened = chooseFromFirstMenu(mainWindow, mainForm.form(), "DefineATC");
        EXPECT_TRUE(opened) << "the Utilities menu did not open";
        if (!opened)
            return false;
        const auto window = waitForNewWindow(kGrabbitTitle, {mainWindow});
        EXPECT_TRUE(window) << "definesize did not open";
        if (!window)
            return false;
        const FormModel<capture::DefinesizeWindow> definesize;
        const QPoint inner = innerOrigin(*window, definesize.form());
        const auto type = [&](const char* box, const char* text) {
            clickInWindow(*window, inner + definesize.centre(box));
            run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+a")});
            run(QStringLiteral("xdotool"), {QStringLiteral("type"), QString::fromLatin1(text)});
        };
        type("Text1", top);
        type("Text2", left);
        type("Text3", right);
        clickInWindow(*window, inner + definesize.centre("Command1"));  // Done
        return waitUntil([&] { return windowGone(*window); });
    }

    // "Capture Predefined Screen Area".
    void selectPredefinedMode() {
        clickInWindow(mainWindow,
                      innerOrigin(mainWindow, mainForm.form()) + mainForm.centre("Option6"));
    }

    // The grabbed area must equal the screen pattern there, and be black past the screen's edge.
    void expectArea(const QImage& image, int left, int top) {
        const auto expected = [&](int x, int y) {
            const int sx = left + x;
            const int sy = top + y;
            const bool onScreen =
                sx >= 0 && sy >= 0 && sx < client->screenWidth() && sy < client->screenHeight();
            return onScreen ? rootPattern(sx, sy) : 0u;
        };
        EXPECT_EQ(firstDifference(image, expected), std::nullopt);
    }

    FormModel<capture::MainWindow> mainForm;
    std::unique_ptr<QProcess> grabbit;
    QString mainWindow;
};

TEST_F(BitmapCaptureTest, InPredefinedModeACopyLeavesTheDefaultAreaOnTheClipboard) {
    ASSERT_FALSE(start().isEmpty());
    selectPredefinedMode();
    setClipboardText("any text");
    const QImage image = waitForClipboardImage({100, 100});
    ASSERT_EQ(image.size(), QSize(100, 100)) << "no area on the clipboard";
    expectArea(image, 100, 75);
    // The copied text stays pasteable beside the area, and reached the text file.
    EXPECT_EQ(clipboard(), "any text");
    EXPECT_TRUE(waitUntil(
        [&] { return folder.read(QStringLiteral("screen.TXT")).contains("any text\r\n"); }));
    // The image output took the area from the clipboard into the series.
    QImage saved;
    ASSERT_TRUE(waitUntil([&] { return saved.load(folder.file(QStringLiteral("screen1.BMP"))); }));
    EXPECT_EQ(firstDifference(saved, image), std::nullopt);
    // The program's own hand-over starts no further capture. A capture it started would come
    // before the next copy's, grab the screen as it was, and take that copy's number: with the
    // screen changed, the next copy's capture must be the second picture and show the change.
    client->paintRoot(windowPattern);
    setClipboardText("more text");
    QImage next;
    EXPECT_TRUE(waitUntil([&] { return next.load(folder.file(QStringLiteral("screen2.BMP"))); }))
        << "the next copy was not captured";
    const auto changedArea = [](int x, int y) { return windowPattern(100 + x, 75 + y); };
    EXPECT_EQ(firstDifference(next, changedArea), std::nullopt);
    EXPECT_EQ(firstDifference(clipboardImage(), changedArea), std::nullopt);
    client->paintRoot(rootPattern);
    EXPECT_EQ(grabbit->state(), QProcess::Running);
}

TEST_F(BitmapCaptureTest, TheAreaTypedInDefinesizeIsWhatIsGrabbed) {
    ASSERT_FALSE(start().isEmpty());
    selectPredefinedMode();
    // 100 x 825 pixels from (1200, 1000), past the right and the bottom edge of the screen; the
    // right edge rounded to the even 1300.
    ASSERT_TRUE(defineArea("1000", "1200", "1299.5"));
    setClipboardText("after the change");
    const QImage image = waitForClipboardImage({100, 825});
    ASSERT_EQ(image.size(), QSize(100, 825));
    expectArea(image, 1200, 1000);

    // At the end of the coordinate range, reaching past it: all of it off the screen.
    ASSERT_TRUE(defineArea("165", "2147483600", "2147483500"));
    setClipboardText("far away");
    const QImage far = waitForClipboardImage({100, 10});
    ASSERT_EQ(far.size(), QSize(100, 10));
    EXPECT_EQ(firstDifference(far, [](int, int) { return 0u; }), std::nullopt);
}

TEST_F(BitmapCaptureTest, PrintPutsTheWholeScreenOnTheClipboard) {
    ASSERT_FALSE(start().isEmpty());
    const QSize screen(client->screenWidth(), client->screenHeight());
    // The screen as the press finds it, grabbit's window drawn: the capture that follows
    // changes that window.
    const QImage before = steadyScreen();
    ASSERT_GT(client->timePrintToClipboard(false, 10), 0) << "Print changed nothing";
    const QImage image = waitForClipboardImage(screen);
    ASSERT_EQ(image.size(), screen);
    EXPECT_EQ(firstDifference(image, before), std::nullopt);
    // Away from grabbit's window it is the known picture.
    expectArea(image.copy(0, 0, 300, 300), 0, 0);
}

TEST_F(BitmapCaptureTest, AltPrintPutsTheActiveWindowOnTheClipboard) {
    ASSERT_FALSE(start().isEmpty());
    const unsigned long window = client->showWindow(40, 600, 210, 150, windowPattern);
    client->setActiveWindow(window);
    ASSERT_GT(client->timePrintToClipboard(true, 10), 0) << "Alt+Print changed nothing";
    const QImage image = waitForClipboardImage({210, 150});
    ASSERT_EQ(image.size(), QSize(210, 150));
    EXPECT_EQ(firstDifference(image, windowPattern), std::nullopt);

    // No active window: the whole screen.
    client->setActiveWindow(0);
    ASSERT_GT(client->timePrintToClipboard(true, 10), 0);
    EXPECT_EQ(waitForClipboardImage({client->screenWidth(), client->screenHeight()}).width(),
              client->screenWidth());
}

}  // namespace
