#include <gtest/gtest.h>
#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>

#include "capture/main_window.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/screen_patterns.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_test_client.h"

namespace {

using namespace e2e;

void xdotool(const QStringList& arguments) {
    run(QStringLiteral("xdotool"), arguments);
}

class CaptureCommandsTest : public PatternedDesktopTest {
  protected:
    // Starts grabbit without the start-up help and waits for its main window.
    void start() {
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        grabbit = folder.start(QStringLiteral("grabbit"));
        mainWindow = waitForGrabbitWindow();
        ASSERT_FALSE(mainWindow.isEmpty());
    }
    void click(const std::string& control) {
        clickInWindow(mainWindow,
                      innerOrigin(mainWindow, mainForm.form()) + mainForm.centre(control));
    }
    // The box that the program shows next above its main window.
    QString waitForBox() {
        return waitForNewWindow(kGrabbitTitle, {mainWindow}).value_or(QString());
    }
    QImage picture(int number) const {
        return QImage(folder.file(QStringLiteral("screen%1.BMP").arg(number)));
    }
    // The series from 1 up to the first number missing.
    int seriesLength() const {
        int count = 0;
        while (folder.exists(QStringLiteral("screen%1.BMP").arg(count + 1)))
            ++count;
        return count;
    }
    // The saved picture holds exactly the root pattern's pixels of the area.
    static void expectArea(const QImage& image, const QRect& area) {
        ASSERT_EQ(image.size(), area.size());
        EXPECT_EQ(firstDifference(
                      image, [&](int x, int y) { return rootPattern(area.x() + x, area.y() + y); }),
                  std::nullopt);
    }
    // The main window's place on the screen, with room for a manager's frame.
    QRect mainWindowArea() const {
        const Geometry g = geometry(mainWindow);
        return QRect(g.x, g.y, g.width, g.height).adjusted(-40, -40, 40, 40);
    }
    // The screen with the main window's place blacked out.
    static QImage outsideMainWindow(const QImage& screen, const QRect& main) {
        QImage masked = screen.convertToFormat(QImage::Format_RGB32);
        const QRect area = main.intersected(masked.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                masked.setPixel(x, y, 0);
        }
        return masked;
    }
    // Answers the dragged-area prompt that the next clipboard change brings, and waits until
    // the selection has the mouse; false when it did not come.
    bool beginDrag() {
        setClipboardText("drag now");
        const QString prompt = waitForBox();
        if (prompt.isEmpty())
            return false;
        pressKeys(prompt, {QStringLiteral("Return")});
        return waitUntil([] { return client->pointerGrabbed(); });
    }

    // How many pixels of the control's caption have the colour, in a screenshot of the window.
    int captionPixels(const std::string& control, QRgb colour) {
        const Geometry g = geometry(mainWindow);
        const QRect rect = mainForm.rect(control).translated(
            QPoint(g.x, g.y) + innerOrigin(mainWindow, mainForm.form()));
        const QImage shot = screenshot().copy(rect);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                count += tinted(shot.pixel(x, y), colour) ? 1 : 0;
        }
        return count;
    }
    // Smoothed text may have no pixel of the pure colour: a pixel counts when the colour's
    // channels stand well above the others, as on no grey of the form.
    static bool tinted(QRgb pixel, QRgb colour) {
        const int channels[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        const bool wanted[] = {qRed(colour) > 0, qGreen(colour) > 0, qBlue(colour) > 0};
        int lowestWanted = 255;
        int highestOther = 0;
        for (int i = 0; i < 3; ++i) {
            if (wanted[i])
                lowestWanted = std::min(lowestWanted, channels[i]);
            else
                highestOther = std::max(highestOther, channels[i]);
        }
        return lowestWanted - highestOther > 96;
    }
    // Waits until the caption shows in that colour and not in the other.
    bool captionTurns(const std::string& control, QRgb colour, QRgb other) {
        return waitUntil([&] {
            return captionPixels(control, colour) > 0 && captionPixels(control, other) == 0;
        });
    }

    void dragKnownRectangle();

    FormModel<capture::MainWindow> mainForm;
    std::unique_ptr<QProcess> grabbit;
    QString mainWindow;
};

// A drag from bottom-right to top-left saves exactly the dragged pixels, swallows the keys typed
// on the way and leaves no outline behind.
void CaptureCommandsTest::dragKnownRectangle() {
    start();
    click("Option2");  // "Save to a file"
    click("Option7");  // "Capture by Define Screen Area"
    // A window of another program that would get the keys typed during the drag.
    const unsigned long other = client->showWindow(900, 850, 200, 100, windowPattern);
    const QImage before = steadyScreen();
    ASSERT_TRUE(beginDrag()) << "the mouse was not taken";
    client->watchKeys(other);

    // The press, the anchor at the first move after it, the drag from bottom-right to top-left
    // with keys typed on the way, and a release away from the last move.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("250"), QStringLiteral("220")});
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("240"), QStringLiteral("210")});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("150"), QStringLiteral("120")});
    // The outline shows: its top edge runs along y = 120 now.
    EXPECT_TRUE(waitUntil([&] { return screenshot().pixel(200, 120) != before.pixel(200, 120); }))
        << "no outline on the screen";
    xdotool({QStringLiteral("key"), QStringLiteral("a"), QStringLiteral("space"),
             QStringLiteral("Return")});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("40"), QStringLiteral("60")});
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});

    QImage saved;
    ASSERT_TRUE(waitUntil([&] {
        saved = picture(1);
        return !saved.isNull();
    })) << "the dragged area was not saved";
    expectArea(saved, QRect(40, 60, 200, 150));
    EXPECT_EQ(client->keysReceived(), 0) << "keys typed during the drag reached a window";
    EXPECT_FALSE(client->pointerGrabbed()) << "the mouse was not given back";

    // No line of the outline is left; only grabbit's own window shows the saved name.
    const QImage after = steadyScreen();
    const QRect main = mainWindowArea();
    EXPECT_EQ(firstDifference(outsideMainWindow(after, main), outsideMainWindow(before, main)),
              std::nullopt);
    EXPECT_EQ(grabbit->state(), QProcess::Running);
}

TEST_F(CaptureCommandsTest, ADragSavesExactlyTheDraggedPixelsAndLeavesNothingBehind) {
    dragKnownRectangle();
}

TEST_F(CaptureCommandsTest, UnderACompositingManagerTheDragShowsItsOutlineAndLeavesNothing) {
    // picom, drawing without a GPU, as desktops without a compositor of their own run it.
    QProcess compositor;
    compositor.start(QStringLiteral("picom"),
                     {QStringLiteral("--backend"), QStringLiteral("xrender"),
                      QStringLiteral("--config"), QStringLiteral("/dev/null")});
    ASSERT_TRUE(waitUntil([] { return client->compositorRunning(); })) << "picom did not come up";
    dragKnownRectangle();
    compositor.terminate();
    compositor.waitForFinished();
}

TEST_F(CaptureCommandsTest, EscDuringTheDragGivesItUpAndCapturesNothing) {
    start();
    click("Option2");  // "Save to a file"
    click("Option7");  // "Capture by Define Screen Area"
    const QImage before = steadyScreen();
    const QRect main = mainWindowArea();
    ASSERT_TRUE(beginDrag()) << "the mouse was not taken";
    xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("100")});
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("310"), QStringLiteral("110")});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("420"), QStringLiteral("180")});
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([] { return !client->pointerGrabbed(); }))
        << "Esc did not give the mouse back";
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    // The outline went with the selection, and nothing was grabbed or saved.
    EXPECT_EQ(
        firstDifference(outsideMainWindow(steadyScreen(), main), outsideMainWindow(before, main)),
        std::nullopt)
        << "the outline was left on the screen";
    EXPECT_FALSE(folder.exists(QStringLiteral("screen1.BMP")));
    EXPECT_EQ(grabbit->state(), QProcess::Running);
}

TEST_F(CaptureCommandsTest, ACloseRequestDuringTheDragGivesTheMouseBackForTheNotice) {
    start();
    click("Option7");
    const QImage before = steadyScreen();
    const QRect main = mainWindowArea();
    ASSERT_TRUE(beginDrag()) << "the mouse was not taken";
    xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("100")});
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("310"), QStringLiteral("110")});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("420"), QStringLiteral("180")});
    requestClose(mainWindow);
    const QString notice = waitForBox();
    ASSERT_FALSE(notice.isEmpty()) << "no closing notice";
    EXPECT_TRUE(waitUntil([] { return !client->pointerGrabbed(); })) << "the mouse stayed taken";
    pressKeys(notice, {QStringLiteral("Return")});
    EXPECT_TRUE(grabbit->waitForFinished(20000)) << "grabbit did not end";
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_EQ(
        firstDifference(outsideMainWindow(steadyScreen(), main), outsideMainWindow(before, main)),
        std::nullopt)
        << "the outline was left on the screen";
    EXPECT_FALSE(folder.exists(QStringLiteral("screen1.BMP")));
}

TEST_F(CaptureCommandsTest, ContinuousCaptureSavesTheAreaWithoutGapsUntilEsc) {
    start();
    click("Option6");  // "Capture Predefined Screen Area"
    click("Command7");
    const QString input = waitForBox();
    ASSERT_FALSE(input.isEmpty()) << "no input box";
    pressKeys(input, {QStringLiteral("ctrl+a"), QStringLiteral("0"), QStringLiteral("period"),
                      QStringLiteral("5"), QStringLiteral("Return")});
    // Each round waits its second before the save, so the pictures come about once a second.
    ASSERT_TRUE(waitUntil([&] { return seriesLength() >= 6; }, 90s)) << "the series stopped";

    // The window went down at the start: the user brings it back and presses Esc.
    xdotool({QStringLiteral("windowmap"), mainWindow});
    xdotool({QStringLiteral("windowactivate"), mainWindow});
    pressKeys(mainWindow, {QStringLiteral("Escape")});
    // The series ends: no new picture for three seconds in a row.
    int length = seriesLength();
    QElapsedTimer quiet;
    quiet.start();
    ASSERT_TRUE(waitUntil(
        [&] {
            if (const int now = seriesLength(); now != length) {
                length = now;
                quiet.restart();
            }
            return quiet.elapsed() >= 3000;
        },
        60s))
        << "Esc did not stop the series";
    EXPECT_GE(length, 6);
    EXPECT_LE(length, 40);
    for (int number = 1; number <= length; ++number) {
        SCOPED_TRACE(number);
        expectArea(picture(number), QRect(100, 75, 100, 100));
    }
    // No number was skipped: the folder holds the run and nothing after a gap.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("screen*.BMP")}, QDir::Files).size(),
              length);
}

TEST_F(CaptureCommandsTest, CheckBoxCaptionsAreBlueWhileTickedAndRedWhileNot) {
    start();
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    for (const char* box : {"Check1", "Check2", "Check3", "Check4", "Check5"}) {
        SCOPED_TRACE(box);
        EXPECT_TRUE(captionTurns(box, blue, red)) << "not blue at start";
        click(box);
        EXPECT_TRUE(captionTurns(box, red, blue)) << "not red once unticked by the mouse";
        // The click left the focus on the box: the space bar ticks it again.
        pressKeys(mainWindow, {QStringLiteral("space")});
        EXPECT_TRUE(captionTurns(box, blue, red)) << "not blue once ticked by the keyboard";
    }
}

}  // namespace
