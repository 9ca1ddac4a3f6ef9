/*
 * Runs the real grabbit from its start with the help boxes to its closing, and checks the files it
 * writes and the windows it shows. Each test begins with startWithHelp(), which answers the boxes
 * and hands back the main window's id, empty on failure. From there the tests act as a user would,
 * by clipboard, keys, clicks and close requests. The program is a process of its own, so its
 * effects are polled for in the program folder and among the visible windows.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "common/identity.h"
#include "platform/about_box.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

// Matches the help boxes but not the main window: the test of the second instance expects no match
// while the main window is up.
const QString kAppTitle = QStringLiteral("^grabbit$");

class GrabbitStartTest : public DesktopTest {
  protected:
    // Starts grabbit and answers the five start-up help boxes, running `whileUp` as each shows;
    // returns the main window.
    QString startWithHelp(const std::function<void(int box)>& whileUp = {}) {
        grabbit = folder.start(QStringLiteral("grabbit"));
        // The five boxes share one title, so those already answered are left out by their ids;
        // otherwise a box still on its way out could be taken for the next.
        QStringList answered;
        for (int box = 0; box < 5; ++box) {
            const auto help = waitForNewWindow(kAppTitle, answered);
            // EXPECT and a return by hand, since ASSERT works only in functions returning void.
            // The empty id then stops the caller at its own ASSERT.
            EXPECT_TRUE(help) << "help box " << box + 1 << " did not come up";
            if (!help)
                return {};
            // Called before Return is sent, so the box is sure to be unanswered still. The number
            // counts from 0: box 1 is the second one, which the messages call 2.
            if (whileUp)
                whileUp(box);
            pressKeys(*help, {QStringLiteral("Return")});
            EXPECT_TRUE(waitUntil([&] { return windowGone(*help); })) << "box " << box + 1;
            answered << *help;
        }
        return waitForGrabbitWindow();
    }

    // What grabbit writes when it finds no settings: the picture series, the text file and the
    // line of options, compared byte for byte with their CR LF line ends.
    QByteArray defaultSettings() const {
        const QByteArray p = folder.path().toUtf8();
        return p + "/screen\r\n" + p + "/screen.TXT\r\n0,1,0,0,1,1,1,1\r\n";
    }

    std::unique_ptr<QProcess> grabbit;
};

TEST_F(GrabbitStartTest, FirstStartWritesItsFilesAndShowsTheHelp) {
    const QString main = startWithHelp();
    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.sys")), QByteArray("1\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.INI")), defaultSettings());
    // Centred on the 1280 x 1024 screen.
    const Geometry g = geometry(main);
    // Only the horizontal middle is checked: 640 is half of 1280. The 3 pixels leave room for
    // rounding, as the halving drops half a pixel of an odd width.
    EXPECT_NEAR(g.x + g.width / 2, 640, 3);
}

TEST_F(GrabbitStartTest, CopiedTextLandsStampedOncePerDistinctText) {
    ASSERT_FALSE(startWithHelp().isEmpty());
    const QString textFile = QStringLiteral("screen.TXT");
    setClipboardText("alpha");
    ASSERT_TRUE(waitUntil([&] { return folder.read(textFile).contains("alpha"); }));
    // Ignoring a repeat leaves no trace to wait for, so beta is copied after it as a marker: once
    // beta is in the file, a second alpha record would stand before it.
    setClipboardText("alpha");
    setClipboardText("beta");
    ASSERT_TRUE(waitUntil([&] { return folder.read(textFile).contains("beta"); }));
    const QString content = QString::fromUtf8(folder.read(textFile));
    // A record is an empty line, a stamp line of any content and the text. The pattern spans the
    // whole file, so a further record or a missing stamp fails it.
    static const QRegularExpression records(
        QStringLiteral("^\r\n[^\r\n]+\r\nalpha\r\n\r\n[^\r\n]+\r\nbeta\r\n$"));
    EXPECT_TRUE(records.match(content).hasMatch()) << content.toStdString();
}

TEST_F(GrabbitStartTest, TextCopiedWhileTheHelpBoxesAreUpGoesToTheStoredFileAfterwards) {
    const QByteArray p = folder.path().toUtf8();
    // The names differ from the defaults, to show that the stored file is used. The last option is
    // 0 where the defaults have 1, which leaves out the stamp and lets the record be compared
    // exactly.
    folder.write(QStringLiteral("GRABBIT.INI"),
                 p + "/shot\r\n" + p + "/notes.txt\r\n0,1,0,0,1,1,1,0\r\n");
    const QString main = startWithHelp([&](int box) {
        if (box == 1)
            setClipboardText("copied during the help");
    });
    ASSERT_FALSE(main.isEmpty());
    // The record is appended to the file once made: wait for the record, not the file.
    EXPECT_TRUE(waitUntil([&] {
        return folder.read(QStringLiteral("notes.txt")) == QByteArray("copied during the help\r\n");
    })) << folder.read(QStringLiteral("notes.txt")).toStdString();
    EXPECT_EQ(visibleWindows(kGrabbitTitle), QStringList{main}) << "a box came up after the start";
    // The default name must not turn up either: text held back during the help may not go to a
    // file chosen before the settings were read.
    EXPECT_FALSE(folder.exists(QStringLiteral("screen.TXT")));
}

TEST_F(GrabbitStartTest, F1OpensTheHelpFileAtItsContents) {
    const QString main = startWithHelp();
    ASSERT_FALSE(main.isEmpty());
    pressKeys(main, {QStringLiteral("F1")});
    EXPECT_TRUE(waitForWindow(QStringLiteral("^GRABBIT.hlp$")));
}

TEST_F(GrabbitStartTest, ASecondInstanceLeavesTheFirstAndItsFilesAlone) {
    const QString main = startWithHelp();
    ASSERT_FALSE(main.isEmpty());
    const QByteArray settings = folder.read(QStringLiteral("GRABBIT.INI"));
    const QByteArray help = folder.read(QStringLiteral("GRABBIT.sys"));
    auto second = folder.start(QStringLiteral("grabbit"));
    // Nobody answers a box here, so a second instance that put one up and waited would not end in
    // time.
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(visibleWindows(kAppTitle).isEmpty());
    EXPECT_EQ(visibleWindows(kGrabbitTitle), QStringList{main});
    EXPECT_EQ(grabbit->state(), QProcess::Running);
    EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.INI")), settings);
    EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.sys")), help);
}

TEST_F(GrabbitStartTest, TheCloseBoxShowsTheNoticeAndStoresTheSettings) {
    const QString main = startWithHelp();
    ASSERT_FALSE(main.isEmpty());
    // Changed behind the program's back: closing writes what the program holds.
    folder.write(QStringLiteral("GRABBIT.INI"), "stale");
    folder.write(QStringLiteral("GRABBIT.sys"), "stale");
    requestClose(main);
    const auto notice = waitForNewWindow(kGrabbitTitle, {main});
    ASSERT_TRUE(notice) << "no closing notice";
    // The notice comes before the end: the program has to live on until it is answered.
    EXPECT_EQ(grabbit->state(), QProcess::Running);
    pressKeys(*notice, {QStringLiteral("Return")});
    ASSERT_TRUE(grabbit->waitForFinished(20000));
    EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.INI")), defaultSettings());
    EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.sys")), QByteArray("1\r\n"));
}

TEST_F(GrabbitStartTest, TheAboutBoxGoesByItsOwnButtonAndComesAgain) {
    const QString main = startWithHelp();
    ASSERT_FALSE(main.isEmpty());
    // Serves for measuring only: the box on the screen belongs to grabbit's process, and this one,
    // built in the test, tells where its OK button lies.
    const FormModel<platform::AboutBox> model(common::identityFor(common::kCaptureProduct).value(),
                                              platform::Picture{});
    // Help ▸ About (the last item of "&Help"): its OK goes by Esc, as the window's cancel
    // button, and by a click; either unloads the box from its own handler. The first tick of
    // Timer2, three seconds after the start, closes a box that is up by itself, perhaps before
    // it is seen: one round may go that way, so each way is tried twice.
    int closedByTheTimer = 0;
    for (const bool byClick : {false, true, false, true}) {
        ASSERT_TRUE(openMenuByKey(main, QStringLiteral("alt+h"))) << "the Help menu did not open";
        // Up in the menu just opened wraps round to the last item, so the number of items above it
        // does not matter.
        pressKeys({QStringLiteral("Up"), QStringLiteral("Return")});
        const auto about = waitForWindow(QStringLiteral("^About$"));
        if (!about) {
            ++closedByTheTimer;
            continue;
        }
        if (byClick) {
            clickInWindow(*about, innerOrigin(*about, model.form()) + model.centre("Cmd_OK"));
        } else {
            pressKeys(*about, {QStringLiteral("Escape")});
        }
        EXPECT_TRUE(waitUntil([&] { return windowGone(*about); })) << "the about box stayed";
    }
    // With one round of four lost, each way of closing was still tried at least once; with two
    // lost, one way might not have been tried at all.
    EXPECT_LE(closedByTheTimer, 1) << "no about box came up";
    EXPECT_EQ(visibleWindows(kGrabbitTitle), QStringList{main});
    EXPECT_EQ(grabbit->state(), QProcess::Running);
}

}  // namespace
