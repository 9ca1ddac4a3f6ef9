/*
 * Runs the capture program's three delete commands, one for a numbered bitmap series and two for a
 * single file, against a fake desktop and a real folder. A test writes files, queues the dialog
 * results and message answers in the order the command will ask for them, and clicks the menu
 * item. It then looks at the folder, the recorded dialogs or both. The queue has to be filled
 * before the click, because the click runs the whole command, dialogs included, before it returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/capture_fixture.h"

namespace {

using platform::Answer;
using platform::Icon;

class CaptureDeletionTest : public fake::CaptureFixture {
  protected:
    // The help flag is read during the start, so it has to be off beforehand. Otherwise the
    // startup help boxes would mix with the messages that the tests count and index.
    void SetUp() override {
        helpOff();
        start(false);
    }
    void runMenu(const char* name) { program->mainWindow().menu(name).click(); }
    std::string base() const { return folder.file("screen"); }
    // Builds the expected text from the base, a full path without number or extension: /p/screen
    // gives /p/screen1.BMP to /p/screen999.BMP.
    std::string seriesQuestion(const std::string& b) const {
        return "Are you sure you want to delete all the bitmap files from " + b + "1.BMP to " + b +
               "999.BMP ? ? ?";
    }
    void writeAll(std::initializer_list<const char*> names) const {
        for (const char* name : names)
            folder.write(name, "x");
    }
};

TEST_F(CaptureDeletionTest, CancellingTheSeriesDialogDeletesTheDefaultSeriesThatExists) {
    // The names lie on both sides of the series rule. Numbers 1, 2, 7 and 999 belong to it, and
    // the extension may be in lower case. 1000 is past the end, 01 has a leading zero, .TXT is
    // another extension and "screens" is another base.
    writeAll({"screen1.BMP", "screen2.BMP", "screen999.BMP", "screen7.bmp", "screen1000.BMP",
              "screen01.BMP", "screen.TXT", "screens1.BMP"});
    // Cancel returns the proposed name.
    desktop.dialogs.expectFileDialog("Delete All Bitmap Files in The Group", {base()});
    desktop.dialogs.expectMessage(seriesQuestion(base()), Answer::Yes);
    runMenu("mnucbmp");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    const platform::FileDialogRequest& request = desktop.dialogs.fileDialogs().front();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Open);
    EXPECT_EQ(request.fileName, base());
    EXPECT_EQ(request.filter, "Pictures(*.bmp)|*.bmp");
    const fake::ShownMessage& question = desktop.dialogs.messages().front();
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(question.icon, Icon::Question);
    EXPECT_EQ(question.title, program->context().identity().title);
    for (const char* gone : {"screen1.BMP", "screen2.BMP", "screen999.BMP", "screen7.bmp"})
        EXPECT_FALSE(folder.exists(gone)) << gone;
    for (const char* kept : {"screen1000.BMP", "screen01.BMP", "screen.TXT", "screens1.BMP"})
        EXPECT_TRUE(folder.exists(kept)) << kept;
    // The question is the only message. Numbers without a file, such as 3 to 6, neither end the
    // run nor count as failures.
    EXPECT_EQ(desktop.dialogs.messages().size(), 1u);
}

// Pairs the name picked in the dialog with the series base the command must derive from it, both
// relative to the test folder.
struct BaseCase {
    const char* chosen;
    const char* base;
};

// A dot with three letters after it is cut off: shot5.BMP gives the base shot5, so the series runs
// from shot51.BMP to shot5999.BMP and shot5.BMP itself stays. A four-letter extension is kept as
// part of the base, so pics.jpeg deletes pics.jpeg1.BMP and leaves pics.jpe1.BMP alone.
TEST_F(CaptureDeletionTest, TheSeriesBaseDropsOnlyAThreeLetterExtension) {
    writeAll({"shot1.BMP", "shot5.BMP", "shot51.BMP", "shot5999.BMP", "pics.jpeg1.BMP",
              "pics.jpe1.BMP", "abc2.BMP"});
    const BaseCase cases[] = {
        {"shot5.BMP", "shot5"},
        {"pics.jpeg", "pics.jpeg"},
        {"abc", "abc"},
    };
    for (const BaseCase& c : cases) {
        const std::string expected = folder.file(c.base);
        desktop.dialogs.expectFileDialog("Delete All Bitmap Files in The Group",
                                         {folder.file(c.chosen)});
        desktop.dialogs.expectMessage(seriesQuestion(expected), Answer::Yes);
        runMenu("mnucbmp");
        EXPECT_TRUE(desktop.dialogs.allAnswersUsed()) << c.chosen;
    }
    for (const char* gone : {"shot51.BMP", "shot5999.BMP", "pics.jpeg1.BMP", "abc2.BMP"})
        EXPECT_FALSE(folder.exists(gone)) << gone;
    for (const char* kept : {"shot1.BMP", "shot5.BMP", "pics.jpe1.BMP"})
        EXPECT_TRUE(folder.exists(kept)) << kept;
    // The base picked for a deletion holds for that command only; captures go on under the old
    // one.
    EXPECT_EQ(program->state().bitmapBase(), base());
}

// One row for each single-file command: the menu item, the dialog title and filter it must use,
// and the file that is picked.
struct SingleCase {
    const char* menu;
    const char* title;
    const char* filter;
    const char* file;
};

const SingleCase kSingles[] = {
    {"DeleteTXT", "Delete Single .txt File", "Text (*.txt)|*.txt", "notes.txt"},
    {"DeleteBMP", "Delete Single Bitmap File", "Bitmap (*.bmp)|*.bmp", "screen4.BMP"},
};

// Each command runs twice on the same file, first with No and then with Yes, so only the answer
// can account for the difference.
TEST_F(CaptureDeletionTest, ASingleFileGoesOnYesAndStaysOnNo) {
    for (const SingleCase& c : kSingles) {
        folder.write(c.file, "x");
        const std::string question =
            "Are you sure you want to delete " + folder.file(c.file) + " file?";
        desktop.dialogs.expectFileDialog(c.title, {folder.file(c.file)});
        desktop.dialogs.expectMessage(question, Answer::No);
        runMenu(c.menu);
        EXPECT_TRUE(folder.exists(c.file)) << c.menu;
        desktop.dialogs.expectFileDialog(c.title, {folder.file(c.file)});
        desktop.dialogs.expectMessage(question, Answer::Yes);
        runMenu(c.menu);
        EXPECT_TRUE(desktop.dialogs.allAnswersUsed()) << c.menu;
        EXPECT_FALSE(folder.exists(c.file)) << c.menu;
        EXPECT_EQ(desktop.dialogs.fileDialogs().back().filter, c.filter);
    }
    // Each row opens two dialogs, so index 0 is the first text dialog and index 2 the first bitmap
    // dialog. The text command proposes a complete file name, the bitmap command the bare base.
    EXPECT_EQ(desktop.dialogs.fileDialogs()[0].fileName, folder.file("screen.TXT"));
    EXPECT_EQ(desktop.dialogs.fileDialogs()[2].fileName, base());
}

// Both files are within the series, so only the answer keeps them.
TEST_F(CaptureDeletionTest, NoDeletesNothingOfTheSeries) {
    writeAll({"screen1.BMP", "screen2.BMP"});
    desktop.dialogs.expectFileDialog("Delete All Bitmap Files in The Group", {base()});
    desktop.dialogs.expectMessage(seriesQuestion(base()), Answer::No);
    runMenu("mnucbmp");
    EXPECT_TRUE(folder.exists("screen1.BMP"));
    EXPECT_TRUE(folder.exists("screen2.BMP"));
}

// The callback runs while the dialog is up, so the close request arrives in the middle of the
// command. The dialog still returns a name, and the command has to notice the closing before it
// goes on to the question.
TEST_F(CaptureDeletionTest, ClosingDuringTheSeriesDialogAsksNothingAndDeletesNothing) {
    const std::string notice = "Grabbit will no longer send output to the printer or file.";
    const auto close = [this] {
        program->mainWindow().closeRequested(platform::CloseReason::User);
    };
    writeAll({"screen1.BMP", "screen2.BMP"});
    // The window closes while the series dialog is up: no question comes.
    desktop.dialogs.expectFileDialog("Delete All Bitmap Files in The Group", {base()}, close);
    desktop.dialogs.expectMessage(notice);
    runMenu("mnucbmp");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_TRUE(folder.exists("screen1.BMP"));
    EXPECT_TRUE(folder.exists("screen2.BMP"));
}

// The closing comes one step later here, from inside the question. The Yes is still returned, but
// the closing outweighs it.
TEST_F(CaptureDeletionTest, ClosingWhileTheQuestionIsUpDeletesNothingEvenOnYes) {
    const std::string notice = "Grabbit will no longer send output to the printer or file.";
    writeAll({"screen1.BMP"});
    desktop.dialogs.expectFileDialog("Delete Single Bitmap File", {folder.file("screen1.BMP")});
    desktop.dialogs.expectMessage(
        "Are you sure you want to delete " + folder.file("screen1.BMP") + " file?", Answer::Yes,
        [this] { program->mainWindow().closeRequested(platform::CloseReason::User); });
    // Queued after the question because messages take their entries in the order they appear: the
    // question takes its own first, then its callback brings up the notice.
    desktop.dialogs.expectMessage(notice);
    runMenu("DeleteBMP");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_TRUE(folder.exists("screen1.BMP"));
}

// The proposed name is the base, such as /p/screen, with neither number nor extension. Yes then
// finds no file of that name, which is not treated as a failure.
TEST_F(CaptureDeletionTest, ACancelledBitmapDialogNamesTheBaseWhichIsNoFileAndNothingIsSaid) {
    writeAll({"screen1.BMP"});
    desktop.dialogs.expectFileDialog("Delete Single Bitmap File", {base()});
    desktop.dialogs.expectMessage("Are you sure you want to delete " + base() + " file?",
                                  Answer::Yes);
    runMenu("DeleteBMP");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(desktop.dialogs.messages().size(), 1u);
    EXPECT_TRUE(folder.exists("screen1.BMP"));
}

TEST_F(CaptureDeletionTest, AFileInAnotherCaseIsDeletedAndALinkGoesWithoutWhatItLeadsTo) {
    folder.write("NOTES.TXT", "keep me out of it");
    folder.write("target.BMP", "outside the series");
    ASSERT_EQ(::symlink(folder.file("target.BMP").c_str(), folder.file("screen3.BMP").c_str()), 0);
    desktop.dialogs.expectFileDialog("Delete Single .txt File", {folder.file("notes.txt")});
    desktop.dialogs.expectMessage(
        "Are you sure you want to delete " + folder.file("notes.txt") + " file?", Answer::Yes);
    runMenu("DeleteTXT");
    EXPECT_FALSE(folder.exists("NOTES.TXT"));
    desktop.dialogs.expectFileDialog("Delete All Bitmap Files in The Group", {base()});
    desktop.dialogs.expectMessage(seriesQuestion(base()), Answer::Yes);
    runMenu("mnucbmp");
    struct stat info {};
    // lstat looks at the link itself, so a link left behind would be noticed even if its target
    // were gone.
    EXPECT_NE(::lstat(folder.file("screen3.BMP").c_str(), &info), 0);
    EXPECT_EQ(folder.read("target.BMP"), "outside the series");
}

// A folder in the place of a file cannot be deleted as a file, whoever runs the test.
TEST_F(CaptureDeletionTest, AFileThatStaysIsReportedWithTheSystemsReason) {
    ASSERT_EQ(::mkdir(folder.file("notes.txt").c_str(), 0755), 0);
    desktop.dialogs.expectFileDialog("Delete Single .txt File", {folder.file("notes.txt")});
    desktop.dialogs.expectMessage("Are you sure you want to delete *", Answer::Yes);
    // The trailing * stands for the rest of the text; the reason is checked separately below.
    desktop.dialogs.expectMessage(folder.file("notes.txt") + " could not be deleted: *");
    runMenu("DeleteTXT");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    const fake::ShownMessage& report = desktop.dialogs.messages().back();
    EXPECT_NE(report.text.find("Is a directory"), std::string::npos) << report.text;
    EXPECT_EQ(report.buttons, platform::Buttons::Ok);
    EXPECT_EQ(report.title, program->context().identity().title);
}

// The folders at 2 and 500 cannot be deleted as files, while 3 and 998 come after them and must
// still go. A single message at the end counts both failures and gives the name and reason of the
// first.
TEST_F(CaptureDeletionTest, TheSeriesGoesOnPastFilesThatStayAndReportsThemOnceAfterwards) {
    writeAll({"screen1.BMP", "screen3.BMP", "screen998.BMP"});
    ASSERT_EQ(::mkdir(folder.file("screen2.BMP").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.file("screen500.BMP").c_str(), 0755), 0);
    desktop.dialogs.expectFileDialog("Delete All Bitmap Files in The Group", {base()});
    desktop.dialogs.expectMessage(seriesQuestion(base()), Answer::Yes);
    desktop.dialogs.expectMessage("2 of the bitmap files from " + base() + "1.BMP to " + base() +
                                  "999.BMP could not be deleted. The first was " +
                                  folder.file("screen2.BMP") + ": Is a directory");
    runMenu("mnucbmp");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    for (const char* gone : {"screen1.BMP", "screen3.BMP", "screen998.BMP"})
        EXPECT_FALSE(folder.exists(gone)) << gone;
}

TEST_F(CaptureDeletionTest, AFailedDialogIsReportedAndTheCommandGoesOnWithTheProposedName) {
    writeAll({"screen.TXT"});
    // The failed result carries the proposed name as well as the error text, so the command still
    // has a name to ask about.
    platform::FileDialogResult failed{folder.file("screen.TXT"), true, false, "The dialog failed"};
    desktop.dialogs.expectFileDialog("Delete Single .txt File", failed);
    desktop.dialogs.expectMessage("The dialog failed");
    desktop.dialogs.expectMessage(
        "Are you sure you want to delete " + folder.file("screen.TXT") + " file?", Answer::Yes);
    runMenu("DeleteTXT");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(desktop.dialogs.messages().front().title, common::kCaptureAppTitle);
    EXPECT_FALSE(folder.exists("screen.TXT"));
}

}  // namespace
