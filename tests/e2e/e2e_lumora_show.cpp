// The real lumora's full-screen show and setup dialog, driven by keys and clicks and checked on
// screenshots.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>
#include <chrono>
#include <vector>

#include "common/identity.h"
#include "tests/e2e/support/browser_places.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_stacking.h"
#include "tests/e2e/support/x_window_manager_check.h"
#include "tests/e2e/support/x_window_messages.h"
#include "viewer/setup_dialog.h"

namespace {

using namespace e2e;

const QColor kNavy(0, 0, 128);
const QColor kLightYellow(255, 255, 0);

struct Shown {
    QColor colour;
    int width;
    int height;
};

// The folder's pictures in the file list's order.
const Shown kPictures[] = {{Qt::red, 200, 100}, {Qt::green, 100, 150}, {Qt::blue, 160, 160}};

class LumoraShowTest : public DesktopTest {
  protected:
    void SetUp() override {
        const char* names[] = {"a.bmp", "b.bmp", "c.bmp"};
        for (int i = 0; i < 3; ++i) {
            QImage image(kPictures[i].width, kPictures[i].height, QImage::Format_RGB32);
            image.fill(kPictures[i].colour);
            ASSERT_TRUE(image.save(folder.file(QString::fromLatin1(names[i])), "BMP"));
        }
    }

    // Half a second a picture on navy blue (colour 1), in the loop mode given, on the program
    // folder or the one named.
    QString startLumora(int loopMode, const QString& pictures = {}) {
        const QString start = pictures.isEmpty() ? folder.path() : pictures;
        folder.write(QStringLiteral("LUMORA.INI"),
                     "0.5,1," + QByteArray::number(loopMode) + ",\"" + start.toUtf8() + "\",0\r\n");
        lumora = folder.start(QStringLiteral("lumora"));
        const auto window = waitForWindow(kLumoraTitle);
        EXPECT_TRUE(window) << "the browser did not come up";
        return window.value_or(QString());
    }

    QRect innerArea(const QString& window) {
        QRect inner;
        EXPECT_TRUE(waitUntil([&] {
            inner = places.innerArea(window, screenshot());
            return !inner.isEmpty();
        })) << "the browser's inner area was not found";
        return inner;
    }

    // The show window that the browser's Loop opens with its access key.
    QString loop(const QString& browser) {
        pressKeys(browser, {QStringLiteral("alt+l")});
        const auto show = waitForNewWindow(kLumoraTitle, {browser});
        EXPECT_TRUE(show) << "no show window";
        return show.value_or(QString());
    }

    // The picture at its natural size in the middle of the screen, on the background; borders
    // and rounding allowed for.
    static bool showsPicture(const QImage& shot, const Shown& picture, const QColor& background,
                             double scale = 1) {
        const QPoint centre(shot.width() / 2, shot.height() / 2);
        const int w = static_cast<int>(picture.width * scale) / 2;
        const int h = static_cast<int>(picture.height * scale) / 2;
        const auto is = [&](int dx, int dy, const QColor& colour) {
            return nearColour(shot.pixelColor(centre + QPoint(dx, dy)), colour);
        };
        return is(0, 0, picture.colour) && is(-w + 3, -h + 3, picture.colour) &&
               is(w - 4, h - 4, picture.colour) && is(-w - 4, 0, background) &&
               is(w + 4, 0, background) && is(0, -h - 4, background) && is(0, h + 4, background);
    }

    // Which of the folder's pictures the screen shows; -1 for none.
    static int pictureOnShow(const QImage& shot, const QColor& background = kNavy) {
        for (int i = 0; i < 3; ++i) {
            if (showsPicture(shot, kPictures[i], background))
                return i;
        }
        return -1;
    }

    // The file-name label in the show window's top-left corner has that background: its top
    // rows inside the border, above the text.
    static bool labelIs(const QImage& shot, const QColor& colour) {
        int matching = 0;
        for (int x = 2; x < 32; ++x)
            matching += nearColour(shot.pixelColor(x, 2), colour) ? 1 : 0;
        return matching > 24;
    }

    BrowserPlaces places;
    std::unique_ptr<QProcess> lumora;
};

TEST_F(LumoraShowTest, ASinglePassShowsEachPictureInTurnAndTheBrowserComesBackMarked) {
    const QString browser = startLumora(0);
    ASSERT_FALSE(browser.isEmpty());
    const QRect inner = innerArea(browser);
    ASSERT_FALSE(inner.isEmpty());
    // a, b and c into slots 0 to 2: a click on the first file, then Right twice.
    const Geometry g = geometry(browser);
    clickInWindow(browser,
                  places.laidOut(inner, "File1").translated(-g.x, -g.y).topLeft() + QPoint(20, 8));
    pressKeys(browser, {QStringLiteral("Right"), QStringLiteral("Right")});
    ASSERT_TRUE(waitUntil([&] {
        return nearColour(screenshot().pixelColor(places.laidOut(inner, "open", 2).center()),
                          Qt::blue);
    })) << "slot 2 shows no picture";

    const QString show = loop(browser);
    ASSERT_FALSE(show.isEmpty());
    std::vector<int> seen;
    bool labelWhite = true;
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage shot = screenshot();
            const int on = pictureOnShow(shot);
            if (on >= 0 && (seen.empty() || seen.back() != on)) {
                seen.push_back(on);
                labelWhite = labelWhite && labelIs(shot, Qt::white);
            }
            return windowGone(show);
        },
        30s))
        << "the show did not end by itself";
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(labelWhite) << "the label was not white while the show ran";

    // The name box of the last picture is light yellow, the others bright white. A long path
    // may fill a box from end to end, so the box is judged by most of its pixels, not by one.
    EXPECT_TRUE(waitUntil([&] {
        const QImage shot = screenshot();
        const QRect area = places.innerArea(browser, shot);
        if (area.isEmpty())
            return false;
        const auto mostly = [&](int slot, const QColor& colour) {
            const QRect box = places.laidOut(area, "filename", slot).adjusted(2, 2, -2, -2);
            int near = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x)
                    near += nearColour(shot.pixelColor(x, y), colour) ? 1 : 0;
            }
            return near * 2 > box.width() * box.height();
        };
        return mostly(2, kLightYellow) && mostly(0, Qt::white) && mostly(1, Qt::white);
    })) << "the name boxes are not marked";
    EXPECT_EQ(lumora->state(), QProcess::Running);
}

TEST_F(LumoraShowTest, DownPausesRightStepsAndPageUpEnlarges) {
    const QString browser = startLumora(1);
    ASSERT_FALSE(browser.isEmpty());
    const QString show = loop(browser);
    ASSERT_FALSE(show.isEmpty());
    // Past the first picture's two intervals, so that the slideshow position follows the screen.
    ASSERT_TRUE(waitUntil([&] { return pictureOnShow(screenshot()) == 1; })) << "no second picture";
    pressKeys(show, {QStringLiteral("Down")});
    ASSERT_TRUE(waitUntil([&] { return labelIs(screenshot(), kLightYellow); }))
        << "the label did not turn light yellow";
    const int paused = pictureOnShow(screenshot());
    ASSERT_GE(paused, 0);
    // Four intervals long, the show stays on the paused picture.
    ASSERT_FALSE(waitUntil([&] { return pictureOnShow(screenshot()) != paused; }, 2s))
        << "a paused show moved on";

    pressKeys(show, {QStringLiteral("Right")});
    const int next = (paused + 1) % 3;
    EXPECT_TRUE(waitUntil([&] { return pictureOnShow(screenshot()) == next; }))
        << "Right did not step to the next picture";
    EXPECT_TRUE(labelIs(screenshot(), kLightYellow)) << "stepping ended the pause";

    pressKeys(show, {QStringLiteral("Prior")});
    EXPECT_TRUE(waitUntil([&] { return showsPicture(screenshot(), kPictures[next], kNavy, 1.1); }))
        << "Page Up did not enlarge the picture";
    clickInWindow(show, geometry(show).width / 2, geometry(show).height / 2);
    EXPECT_TRUE(waitUntil([&] { return windowGone(show); })) << "a click did not close the show";
}

TEST_F(LumoraShowTest, TheSetupDialogsSaveRecoloursTheBrowserAndStoresTheColour) {
    const QString browser = startLumora(1);
    ASSERT_FALSE(browser.isEmpty());
    const QRect inner = innerArea(browser);
    ASSERT_FALSE(inner.isEmpty());
    pressKeys(browser, {QStringLiteral("alt+s")});
    const auto dialog = waitForNewWindow(kLumoraTitle, {browser});
    ASSERT_TRUE(dialog) << "no setup dialog";
    const FormModel<viewer::SetupDialog> setup(common::identityFor(common::kViewerProduct).value());
    const QPoint origin = innerOrigin(*dialog, setup.form());
    // Navy blue is followed by green.
    clickInWindow(*dialog, origin + setup.centre("Text2"));
    clickInWindow(*dialog, origin + setup.centre("Command1"));
    EXPECT_TRUE(waitUntil([&] { return windowGone(*dialog); })) << "Save left the dialog up";
    const QByteArray stored = "0.5,2,1,\"" + folder.path().toUtf8() + "\",0\r\n";
    EXPECT_TRUE(waitUntil([&] { return folder.read(QStringLiteral("LUMORA.INI")) == stored; }))
        << folder.read(QStringLiteral("LUMORA.INI")).toStdString();
    EXPECT_TRUE(waitUntil([&] {
        return nearColour(screenshot().pixelColor(inner.topLeft() + QPoint(4, 4)),
                          QColor(0, 128, 0));
    })) << "the browser kept its colour";
}

// The show covers the whole screen, above a window that another program keeps on top (grabbit's
// main window, a panel): under a window manager it asks for full screen.
TEST_F(LumoraShowTest, TheShowIsFullScreenAboveAWindowKeptOnTop) {
    QProcess keptOnTop;
    keptOnTop.start(QStringLiteral("xmessage"),
                    {QStringLiteral("-geometry"), QStringLiteral("300x200+400+300"),
                     QStringLiteral("kept on top")});
    const auto onTop = waitForWindow(QStringLiteral("^xmessage$"));
    ASSERT_TRUE(onTop) << "the window kept on top did not come up";
    if (windowManagerOwnsScreen()) {
        sendKeepAbove(onTop->toULong());
        ASSERT_TRUE(waitUntil([&] {
            return run(QStringLiteral("xprop"),
                       {QStringLiteral("-id"), *onTop, QStringLiteral("_NET_WM_STATE")})
                .out.contains("_NET_WM_STATE_ABOVE");
        })) << "the window was not kept on top";
    }
    const QString browser = startLumora(1);
    ASSERT_FALSE(browser.isEmpty());
    ASSERT_FALSE(innerArea(browser).isEmpty());
    const QString show = loop(browser);
    ASSERT_FALSE(show.isEmpty());
    const QSize screen = guiApplication().primaryScreen()->size();
    EXPECT_TRUE(waitUntil([&] {
        const Geometry g = geometry(show);
        return g.x == 0 && g.y == 0 && g.width == screen.width() && g.height == screen.height();
    })) << "the show does not cover the screen";
    if (windowManagerOwnsScreen()) {
        EXPECT_TRUE(waitUntil([&] {
            return run(QStringLiteral("xprop"),
                       {QStringLiteral("-id"), show, QStringLiteral("_NET_WM_STATE")})
                .out.contains("_NET_WM_STATE_FULLSCREEN");
        })) << "the show did not ask for full screen";
    }
    EXPECT_TRUE(waitUntil([&] { return stackedAbove(show.toULong(), onTop->toULong()); }))
        << "the window kept on top covers the show";
    EXPECT_TRUE(waitUntil([&] { return pictureOnShow(screenshot()) >= 0; }))
        << "no picture on show";
    pressKeys(show, {QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return windowGone(show); })) << "Esc did not end the show";
}

// The keys typed after Loop reach the show, with or without a window manager, and once Esc has
// ended it they reach the browser again: no click is needed in between.
TEST_F(LumoraShowTest, TheShowTakesTheKeyboardAndGivesItBack) {
    const QString browser = startLumora(1);
    ASSERT_FALSE(browser.isEmpty());
    ASSERT_FALSE(innerArea(browser).isEmpty());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The first Loop is typed into the browser; the second goes where the keyboard was left.
        if (round == 1)
            pressKeys(browser, {QStringLiteral("alt+l")});
        else
            pressKeys({QStringLiteral("alt+l")});
        const auto show = waitForNewWindow(kLumoraTitle, {browser});
        ASSERT_TRUE(show) << "no show window";
        ASSERT_TRUE(waitUntil([&] { return pictureOnShow(screenshot()) >= 0; }))
            << "no picture on show";
        pressKeys({QStringLiteral("Down")});
        EXPECT_TRUE(waitUntil([&] { return labelIs(screenshot(), kLightYellow); }))
            << "Down did not reach the show";
        pressKeys({QStringLiteral("Escape")});
        ASSERT_TRUE(waitUntil([&] { return windowGone(*show); })) << "Esc did not end the show";
    }
}

// A click on the file-name label prints the show and holds it: the window stays up, after the
// report of a print that failed too, and the browser stays behind it.
TEST_F(LumoraShowTest, PrintingFromTheShowKeepsTheShow) {
    const QString browser = startLumora(1);
    ASSERT_FALSE(browser.isEmpty());
    const QString show = loop(browser);
    ASSERT_FALSE(show.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return labelIs(screenshot(), Qt::white); })) << "no label";
    clickInWindow(show, 8, 4);
    // Without a usable printer the print is reported; OK answers it.
    if (const auto report = waitForNewWindow(QStringLiteral("^lumora$"), {browser, show}, 5s)) {
        pressKeys(*report, {QStringLiteral("Return")});
        ASSERT_TRUE(waitUntil([&] { return windowGone(*report); })) << "the report stayed";
    }
    EXPECT_FALSE(waitUntil([&] { return windowGone(show); }, 2s)) << "printing ended the show";
    EXPECT_TRUE(labelIs(screenshot(), Qt::white)) << "the show is not on the screen";
}

// The hidden Auto Loop shares Loop's access key: Alt+L must open Loop at every press.
TEST_F(LumoraShowTest, AltLRunsLoopAtEveryPress) {
    const QString empty = folder.file(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkdir(empty));
    const QString browser = startLumora(1, empty);
    ASSERT_FALSE(browser.isEmpty());
    ASSERT_FALSE(innerArea(browser).isEmpty());
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        pressKeys(browser, {QStringLiteral("alt+l")});
        const auto box = waitForNewWindow(QStringLiteral("^lumora$"), {browser});
        ASSERT_TRUE(box) << "no message for the empty folder";
        pressKeys(*box, {QStringLiteral("Return")});
        ASSERT_TRUE(waitUntil([&] { return windowGone(*box); })) << "the message stayed";
    }
    EXPECT_EQ(visibleWindows(kLumoraTitle), QStringList{browser}) << "a show window came up";
}

}  // namespace
