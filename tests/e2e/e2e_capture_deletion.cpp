// The delete commands of the real grabbit under Xvfb, through its real dialogs on real files:
// one text file chosen by typing its name, and the whole default series after a cancelled
// dialog, leaving every file beside it.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/grabbit_menu.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

// start() gives back the main window's id, which the tests refuse when empty, and confirm() needs
// that id to tell the question from the main window.
class CaptureDeletionTest : public DesktopTest {
  protected:
    QString start() {
        folder.writeGrabbitSettings();
        grabbit = folder.start(QStringLiteral("grabbit"));
        return waitForGrabbitWindow();
    }
    // Answers the question with Yes once it is up.
    static void confirm(const QString& main) {
        // The question is sought under the main window's own title pattern, so main is excluded;
        // otherwise the wait could return the main window and send it the keys.
        const auto question = waitForNewWindow(kGrabbitTitle, {main});
        // A failed ASSERT leaves only confirm(), not the calling test, so the checks after the
        // call still run.
        ASSERT_TRUE(question) << "no question";
        pressKeys(*question, {QStringLiteral("alt+y")});
        EXPECT_TRUE(waitUntil([&] { return windowGone(*question); }));
    }

    std::unique_ptr<QProcess> grabbit;
};

TEST_F(CaptureDeletionTest, ATypedTextFileGoesAndNothingElse) {
    folder.write(QStringLiteral("notes.txt"), "old notes\r\n");
    folder.write(QStringLiteral("screen.TXT"), "captured\r\n");
    const QString main = start();
    ASSERT_FALSE(main.isEmpty());
    chooseUtilitiesItem(main, "DeleteTXT");
    const auto dialog = waitForWindow(QStringLiteral("^Delete Single .txt File$"));
    ASSERT_TRUE(dialog) << "no file dialog";
    // Selecting everything first makes the typed path replace a name already in the field instead
    // of joining it.
    pressKeys(*dialog, {QStringLiteral("ctrl+a")});
    // The full path is typed, so the choice does not depend on the folder the dialog opens in.
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                    QStringLiteral("5"), folder.file(QStringLiteral("notes.txt"))});
    pressKeys(*dialog, {QStringLiteral("Return")});
    confirm(main);
    EXPECT_TRUE(waitUntil([&] { return !folder.exists(QStringLiteral("notes.txt")); }));
    EXPECT_EQ(folder.read(QStringLiteral("screen.TXT")), "captured\r\n");
}

TEST_F(CaptureDeletionTest, ACancelledSeriesDialogTakesTheDefaultSeriesAndLeavesTheStrayFile) {
    // The series has gaps, reaches 999 and mixes .BMP with .bmp, so neither a missing number nor
    // the case of the extension may end the deletion early.
    const QStringList series{QStringLiteral("screen1.BMP"), QStringLiteral("screen2.BMP"),
                             QStringLiteral("screen3.bmp"), QStringLiteral("screen4.BMP"),
                             QStringLiteral("screen999.BMP")};
    for (const QString& name : series)
        folder.write(name, "BM");
    // Near misses: no number at all, 1000 as one past the series' highest number, and an extra
    // letter before the digit.
    const QStringList strays{QStringLiteral("screen.BMP"), QStringLiteral("screen1000.BMP"),
                             QStringLiteral("screens1.BMP")};
    for (const QString& name : strays)
        folder.write(name, "BM");
    const QString main = start();
    ASSERT_FALSE(main.isEmpty());
    chooseUtilitiesItem(main, "mnucbmp");
    const auto dialog = waitForWindow(QStringLiteral("^Delete All Bitmap Files in The Group$"));
    ASSERT_TRUE(dialog) << "no file dialog";
    // Cancelling does not abandon the command: the question still follows, now for the default
    // series.
    pressKeys(*dialog, {QStringLiteral("Escape")});
    confirm(main);
    // Waiting until all five are gone comes before the look at the strays, which would prove
    // little while files are still being deleted.
    EXPECT_TRUE(waitUntil([&] {
        return std::none_of(series.begin(), series.end(),
                            [&](const QString& name) { return folder.exists(name); });
    })) << "the series is still there";
    for (const QString& name : strays)
        EXPECT_TRUE(folder.exists(name)) << name.toStdString();
    EXPECT_EQ(grabbit->state(), QProcess::Running);
}

}  // namespace
