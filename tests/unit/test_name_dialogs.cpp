/*
 * The two menu commands that choose the bitmap base and the text file are run against queued
 * dialogs, and the tests check the proposed names, the running state and the stored settings.
 * Either command starts from the settings file, not from unsaved changes, and falls back on
 * defaults when that file is missing or unusable. The bitmap command states its naming rule before
 * each dialog and repeats until a name fits. A command runs to its end within the menu click, so
 * its messages and dialogs are queued first, in the order they will appear.
 */
#include <gtest/gtest.h>

#include "common/files.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

using platform::Answer;
using platform::FileDialogResult;

// The full text is compared, so the double spaces belong to it.
constexpr const char* kRule =
    "Bitmap file name should have 6 characters maximum, ending with an alpha character.  GRABBIT "
    "W3.1, W95 and NT will automatically append  1 to 999 to the file name as files are saved.";
// Put in front of the rule when the name just given was rejected; the first message of a command
// comes without it.
constexpr const char* kPrefix =
    "The bitmap file name is longer than 6 characters or ending with a number!!!\n\n";

class NameDialogsTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        start(false);
    }
    void runMenu(const char* name) { program->mainWindow().menu(name).click(); }
    std::string settingsLine(std::size_t line) const {
        return common::splitLines(folder.read("GRABBIT.INI")).at(line);
    }
    std::string defaultBase() const { return folder.path() + "/screen"; }
    // Counts the dialogs from 0 and returns the name offered in one, not the name chosen there.
    std::string proposed(std::size_t dialog) const {
        return desktop.dialogs.fileDialogs().at(dialog).fileName;
    }
};

TEST_F(NameDialogsTest, ANewBaseStartsTheSeriesAgain) {
    // One capture moves the counter to 1, so a restarted series can be told from a continued one:
    // the next file must be shot1.BMP and not shot2.BMP.
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    ASSERT_EQ(program->state().pictureCounter(), 1);
    desktop.dialogs.expectMessage(kRule);
    desktop.dialogs.expectFileDialog("Save As", {folder.file("shot.bmp")});
    runMenu("mcbdd");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    const platform::FileDialogRequest& request = desktop.dialogs.fileDialogs().front();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.fileName, defaultBase());
    EXPECT_EQ(request.filter, "Pictures(*.bmp)|*.bmp");
    // The extension is removed before the base is kept and stored, since numbers are added to it
    // later.
    EXPECT_EQ(program->state().bitmapBase(), folder.file("shot"));
    EXPECT_EQ(settingsLine(0), folder.file("shot"));
    EXPECT_EQ(settingsLine(2), "0,1,0,0,1,1,1,1");
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2, 1));
    EXPECT_TRUE(folder.exists("shot1.BMP"));
}

TEST_F(NameDialogsTest, RejectedNamesAreProposedAgainUntilOneFits) {
    desktop.dialogs.expectMessage(kRule);
    // Five characters would fit, but the final digit would run into the appended number, so the
    // name is rejected.
    desktop.dialogs.expectFileDialog("Save As", {folder.file("shot2.bmp")});
    desktop.dialogs.expectMessage(std::string(kPrefix) + kRule);
    // Cancel returns the rejected proposal, which is judged again.
    desktop.dialogs.expectFileDialog("Save As", {folder.file("shot2.bmp")});
    desktop.dialogs.expectMessage(std::string(kPrefix) + kRule);
    // Seven letters are one too many. The four of hols, given last, pass both rules.
    desktop.dialogs.expectFileDialog("Save As", {folder.file("holiday.bmp")});
    desktop.dialogs.expectMessage(std::string(kPrefix) + kRule);
    desktop.dialogs.expectFileDialog("Save As", {folder.file("hols.bmp")});
    runMenu("mcbdd");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(proposed(1), folder.file("shot2.bmp"));
    EXPECT_EQ(proposed(2), folder.file("shot2.bmp"));
    // The overlong name comes back without its extension, while the one ending in a digit was
    // proposed with it.
    EXPECT_EQ(proposed(3), folder.file("holiday"));
    EXPECT_EQ(program->state().bitmapBase(), folder.file("hols"));
}

TEST_F(NameDialogsTest, CancellingTheFirstDialogKeepsEverything) {
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    const std::string settings = folder.read("GRABBIT.INI");
    common::removeFile(folder.file("GRABBIT.INI"));
    folder.write("GRABBIT.INI", settings);
    desktop.dialogs.expectMessage(kRule);
    // A cancelled dialog returns the name it proposed. The base is then unchanged, and the series
    // goes on with 2 instead of starting again.
    desktop.dialogs.expectFileDialog("Save As", {defaultBase()});
    runMenu("mcbdd");
    EXPECT_EQ(program->state().pictureCounter(), 1);
    EXPECT_EQ(folder.read("GRABBIT.INI"), settings);
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2, 1));
    EXPECT_TRUE(folder.exists("screen2.BMP"));
}

TEST_F(NameDialogsTest, TheCommandsUndoUnstoredPanelChangesOfTheirFiveValues) {
    // These three changes exist on the panel alone when the command starts, so rereading the
    // settings can undo them.
    control("Option1").setValue(1);
    control("Check1").setValue(0);
    control("Check2").setValue(0);
    desktop.dialogs.expectFileDialog("Save As", {folder.file("notes.txt")});
    runMenu("ctdd");
    // The options and Check1 return to their stored values, but Check2 is not among the five and
    // stays unticked.
    EXPECT_EQ(control("Option2").value(), 1);
    EXPECT_EQ(control("Option1").value(), 0);
    EXPECT_EQ(control("Check1").value(), 1);
    EXPECT_EQ(control("Check2").value(), 0);
    EXPECT_EQ(program->state().textFile(), folder.file("notes.txt"));
    EXPECT_EQ(settingsLine(1), folder.file("notes.txt"));
    // The fifth flag is the restored Check1 and the sixth the unticked Check2, so the command also
    // stores the change it left in place.
    EXPECT_EQ(settingsLine(2), "0,1,0,0,1,0,1,1");
    EXPECT_EQ(desktop.dialogs.fileDialogs().front().filter, "Text (*.txt)|*.txt");
    EXPECT_EQ(desktop.dialogs.fileDialogs().front().fileName, folder.file("screen.TXT"));
}

TEST_F(NameDialogsTest, TextCommandWithoutSettingsWritesTheDefaultsAndSaysWhy) {
    // The running state names another file on purpose: the proposal below is the default, so it
    // was not taken from here.
    program->state().setTextFile(folder.file("elsewhere.txt"));
    common::removeFile(folder.file("GRABBIT.INI"));
    // The missing settings file is reported before the dialog opens, and the defaults are written
    // in its place.
    desktop.dialogs.expectMessage("File not found: " + folder.file("GRABBIT.INI"));
    desktop.dialogs.expectFileDialog("Save As", {folder.file("screen.TXT")});
    runMenu("ctdd");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(desktop.dialogs.messages().back().title, common::kCaptureAppTitle);
    EXPECT_EQ(proposed(0), folder.file("screen.TXT"));
    EXPECT_EQ(settingsLine(0), defaultBase());
    EXPECT_EQ(settingsLine(2), "0,1,0,0,1,1,1,1");
}

TEST_F(NameDialogsTest, TextCommandAfterAnInvalidNameStartsFromTheDefaults) {
    // The hexadecimal escape ends before the n, which is no hexadecimal digit, so the name
    // contains a single control character.
    program->state().setTextFile(folder.file("bad\x01name.txt"));
    // The result carries an error text instead of a name. The same text must appear as a message,
    // and the command then ends with the default text file stored.
    desktop.dialogs.expectFileDialog("Save As", {"", true, true, "The file name is not valid."});
    desktop.dialogs.expectMessage("The file name is not valid.");
    runMenu("ctdd");
    EXPECT_EQ(program->state().textFile(), folder.file("screen.TXT"));
    EXPECT_EQ(settingsLine(1), folder.file("screen.TXT"));
}

TEST_F(NameDialogsTest, BitmapCommandWithUnreadableSettingsStartsSilentlyFromTheDefaults) {
    // A file with one line lacks the text file and the flags. Its base is dropped as well, and the
    // proposal is the default rather than /somewhere/x.
    folder.write("GRABBIT.INI", "/somewhere/x\r\n");
    desktop.dialogs.expectMessage(kRule);
    desktop.dialogs.expectFileDialog("Save As", {folder.file("pics.bmp")});
    runMenu("mcbdd");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(proposed(0), defaultBase());
    EXPECT_EQ(settingsLine(0), folder.file("pics"));
}

TEST_F(NameDialogsTest, AFailedBitmapDialogStartsAgainFromTheDefaults) {
    // The stored values differ from the defaults in base, text file and selected option, so the
    // fallback can be seen in each of them.
    folder.write("GRABBIT.INI", folder.file("other") + "\r\n" + folder.file("other.txt") +
                                    "\r\n1,0,0,0,1,1,1,1\r\n");
    desktop.dialogs.expectMessage(kRule);
    desktop.dialogs.expectFileDialog("Save As", {"", true, true, "invalid"});
    desktop.dialogs.expectMessage(kRule);
    desktop.dialogs.expectFileDialog("Save As", {folder.file("pics.bmp")});
    runMenu("mcbdd");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    // The first dialog proposes the stored base; after its failure the second proposes the default
    // one.
    EXPECT_EQ(proposed(0), folder.file("other"));
    EXPECT_EQ(proposed(1), defaultBase());
    // The fallback covers more than the base: the stored flags had Option1 selected, and the
    // default Option2 replaces it.
    EXPECT_EQ(control("Option2").value(), 1);
    EXPECT_EQ(settingsLine(0), folder.file("pics"));
    EXPECT_EQ(settingsLine(1), folder.file("screen.TXT"));
}

TEST_F(NameDialogsTest, ASecondBitmapFailureLeavesTheDefaultsAndTheProgramGoesOn) {
    folder.write("GRABBIT.INI", folder.file("other") + "\r\n" + folder.file("other.txt") +
                                    "\r\n0,1,0,0,1,1,1,1\r\n");
    desktop.dialogs.expectMessage(kRule);
    desktop.dialogs.expectFileDialog("Save As", {"", true, false, "broken"});
    desktop.dialogs.expectMessage(kRule);
    // The bitmap command is tried again once. After this second failure no third dialog follows,
    // and the defaults remain in state and settings.
    desktop.dialogs.expectFileDialog("Save As", {"", true, false, "broken"});
    runMenu("mcbdd");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(program->state().bitmapBase(), defaultBase());
    EXPECT_EQ(settingsLine(0), defaultBase());
}

TEST_F(NameDialogsTest, TheTextFailurePromptOpensTheTextCommand) {
    control("Check4").setValue(0);
    // The text command rereads this file, so it has to name the same lost path as the running
    // state for that path to be proposed.
    folder.write("GRABBIT.INI",
                 defaultBase() + "\r\n" + folder.path() + "/gone/notes.txt\r\n0,1,0,0,1,1,1,1\r\n");
    program->state().setTextFile(folder.path() + "/gone/notes.txt");
    desktop.dialogs.expectMessage("Cannot find the path for .txt file*", Answer::Yes);
    desktop.dialogs.expectFileDialog("Save As", {folder.file("notes.txt")});
    // Writing fails because the folder is missing, and the Yes queued above opens the text command
    // from inside this copy.
    desktop.clipboard.copyText("lost");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(proposed(0), folder.path() + "/gone/notes.txt");
    EXPECT_EQ(settingsLine(1), folder.file("notes.txt"));
    desktop.clipboard.copyText("kept");
    // The text that could not be written is not added later: the new file holds the second copy
    // alone.
    EXPECT_EQ(folder.read("notes.txt"), "kept\r\n");
}

}  // namespace
