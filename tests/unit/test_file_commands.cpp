/*
 * Runs the viewer's delete, rename, help, print and exit commands through keys and menus, against
 * real files and scripted dialogs. A test opens the viewer on a folder, fills the slots by picking
 * files, queues the answers and then sends the command, which has finished with its dialogs when
 * it returns. The outcome is read from the disk and from the slots, name boxes, frames, captions
 * and file list, which have to agree. Where a command must leave the browser alone, a snapshot
 * taken before it is compared with one taken after.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/palette.h"
#include "tests/support/viewer_fixture.h"

namespace {

using platform::Answer;
using platform::key::kDelete;
using platform::key::kF7;

const std::string kTitle = "LUMORA W95 and NT";
const common::Rgb kYellow = common::paletteColour(14);

std::string upper(std::string text) {
    // std::toupper is undefined for most negative values, so the characters go through unsigned
    // char first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Takes a full path, for files outside the test's folder. A file that can't be opened reads as an
// empty string, which no check here expects.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileCommandsTest : public fake::ViewerFixture {
  protected:
    // Three files; a.bmp goes into slots 0 and 2, and slot 3 holds its path in other capitals,
    // as a path typed or stored elsewhere would; b.bmp is in slot 1 and the status line names
    // a.bmp.
    void startWithSlots() {
        a = addPicture("a.bmp", 32, 32);
        b = addPicture("b.bmp", 32, 32);
        c = addPicture("c.bmp", 32, 32);
        start();
        // Each pick fills the next slot: a.bmp goes to 0, b.bmp to 1, a.bmp to 2 and c.bmp to 3.
        // The last pick below puts a.bmp into slot 4 as well, so four slots stand for it once slot
        // 3 is changed.
        pick("a.bmp");
        pick("b.bmp");
        pick("a.bmp");
        pick("c.bmp");
        // The box and the state each hold the path, so both are changed. c.bmp loses its slot here
        // but stays in the folder and the file list.
        browser().nameBox(3).setText(upper(a));
        state().setSlotPath(3, upper(a));
        pick("a.bmp");
        browser().statusLine().setCaption(a);
        shown = showWindow();
        ASSERT_NE(shown, nullptr);
        shown->nameLabel().setCaption(a);
    }
    void press(int keyCode) {
        browser().keyDown(keyCode, 0);
        browser().keyUp(keyCode, 0);
    }
    // The browser as the user sees it, for a check that nothing changed.
    struct Seen {
        std::vector<std::string> slots;
        std::vector<std::string> boxes;
        std::vector<std::string> files;
        std::string status;
        std::string label;
        int nextSlot;
        // Compares member by member, so a new member is covered once seen() fills it. Pictures and
        // box colours are not part of it.
        bool operator==(const Seen&) const = default;
    };
    Seen seen() const {
        Seen s;
        for (int i = 0; i < viewer::BrowserWindow::kSlots; ++i) {
            s.slots.push_back(state().slotPath(i));
            s.boxes.push_back(browser().nameBox(i).text());
        }
        s.files = browser().fileList().entries();
        s.status = browser().statusLine().caption();
        s.label = shown ? shown->nameLabel().caption() : "";
        s.nextSlot = state().nextSlot();
        return s;
    }
    std::string renameFailure(const std::string& to, const std::string& reason) const {
        return "The file " + a + " can't be renamed to " + to + ": " + reason + ".";
    }

    std::string a, b, c;
    // Not owned. It stays null until startWithSlots() sets it, so tests that call start() alone
    // must not use it.
    viewer::ShowWindow* shown = nullptr;
};

TEST_F(FileCommandsTest, WithNoCurrentFileEveryCommandSaysSoAndDoesNothingElse) {
    // The file exists but is not picked, so no file is current, and its survival shows that
    // neither delete command touched it.
    folder.write("a.bmp", "x");
    start();
    const struct {
        const char* what;
        std::function<void()> command;
    } commands[] = {
        {"F7", [&] { press(kF7); }},
        {"Delete", [&] { press(kDelete); }},
        {"Rename menu", [&] { browser().renameMenu().click(); }},
        {"Delete menu", [&] { browser().deleteMenu().click(); }},
    };
    for (const auto& command : commands) {
        desktop.dialogs.expectMessage("No file is selected!");
        command.command();
        EXPECT_TRUE(desktop.dialogs.allAnswersUsed()) << command.what;
        const fake::ShownMessage& box = desktop.dialogs.messages().back();
        EXPECT_EQ(box.buttons, platform::Buttons::Ok);
        EXPECT_EQ(box.icon, platform::Icon::Exclamation);
        EXPECT_EQ(box.title, kTitle);
    }
    // The rename has to stop before it asks for a new name.
    EXPECT_TRUE(desktop.dialogs.fileDialogs().empty());
    EXPECT_TRUE(folder.exists("a.bmp"));
}

TEST_F(FileCommandsTest, DeletingFreesEverySlotOfTheFileIgnoringCaseAndLeavesNextSlot) {
    startWithSlots();
    // Freed slots don't move the fill position back; the next pick goes on from where it would
    // have gone without the delete.
    const int next = state().nextSlot();
    desktop.dialogs.expectMessage("Do you really want to delete this file, " + a + ", permanently?",
                                  Answer::Yes);
    press(kDelete);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    const fake::ShownMessage& question = desktop.dialogs.messages().back();
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(question.icon, platform::Icon::Question);
    EXPECT_EQ(question.title, kTitle);

    EXPECT_FALSE(folder.exists("a.bmp"));
    // Slot 3 is freed too, although its path is in capitals: no other file has that spelling on
    // disk. The next test has a file for each spelling, and there the slots are kept apart.
    for (int slot : {0, 2, 3, 4}) {
        EXPECT_EQ(state().slotPath(slot), "") << slot;
        EXPECT_EQ(browser().nameBox(slot).text(), "") << slot;
        EXPECT_EQ(browser().frame(slot).picture(), nullptr) << slot;
    }
    // The box marked as the current file keeps its colour.
    EXPECT_EQ(browser().nameBox(4).backColor(), kYellow);
    EXPECT_EQ(state().slotPath(1), b);
    EXPECT_NE(browser().frame(1).picture(), nullptr);
    EXPECT_EQ(state().nextSlot(), next);
    EXPECT_EQ(browser().statusLine().caption(), "");
    EXPECT_EQ(shown->nameLabel().caption(), "");
    EXPECT_EQ(shown->pictureFrame().picture(), nullptr);
    EXPECT_EQ(browser().fileList().entries(), (std::vector<std::string>{"b.bmp", "c.bmp"}));
}

// On Linux `photo.bmp` and `Photo.bmp` are two files: each slot follows its own file, by its
// exact name, through a delete, a rename, and a delete through the other slot after a rename.
TEST_F(FileCommandsTest, TwoNamesDifferingInCapitalsAreTwoFilesInTheirSlots) {
    const std::string lower = addPicture("photo.bmp", 32, 32);
    const std::string upperName = addPicture("Photo.bmp", 32, 32);
    const std::string renamed = folder.file("new.bmp");
    const struct {
        const char* what;
        std::function<void()> act;
        // What is left of the two files, and the paths slots 0 and 1 then show.
        bool lowerLeft, upperLeft, renamedLeft;
        std::string slot0, slot1;
    } cases[] = {
        {"delete photo.bmp",
         [&] {
             browser().statusLine().setCaption(lower);
             // The * stands for the rest of the text, so this leaves the path unchecked; the files
             // on disk show which one went.
             desktop.dialogs.expectMessage("Do you really want to delete this file, *",
                                           Answer::Yes);
             press(kDelete);
         },
         false, true, false, "", upperName},
        {"rename photo.bmp",
         [&] {
             browser().statusLine().setCaption(lower);
             desktop.dialogs.expectFileDialog("", {renamed});
             press(kF7);
         },
         false, true, true, renamed, upperName},
        {"rename photo.bmp, then delete through Photo.bmp's slot",
         [&] {
             browser().statusLine().setCaption(lower);
             desktop.dialogs.expectFileDialog("", {renamed});
             press(kF7);
             // Moving the focus to this box makes Photo.bmp the current file, so the question
             // names it although the rename had left new.bmp current.
             browser().nameBox(1).setFocus();
             desktop.dialogs.expectMessage(
                 "Do you really want to delete this file, " + upperName + ", permanently?",
                 Answer::Yes);
             press(kDelete);
         },
         false, false, true, renamed, ""},
    };
    for (const auto& c : cases) {
        // A case leaves its changes on disk, so both files are written again and the rename's
        // target is removed before start(). The picks then fill slots 0 and 1 anew.
        folder.write("photo.bmp", "picture");
        folder.write("Photo.bmp", "picture");
        std::filesystem::remove(renamed);
        start();
        pick("photo.bmp");
        pick("Photo.bmp");
        c.act();
        EXPECT_TRUE(desktop.dialogs.allAnswersUsed()) << c.what;
        EXPECT_EQ(std::filesystem::exists(lower), c.lowerLeft) << c.what;
        EXPECT_EQ(std::filesystem::exists(upperName), c.upperLeft) << c.what;
        EXPECT_EQ(std::filesystem::exists(renamed), c.renamedLeft) << c.what;
        EXPECT_EQ(browser().nameBox(0).text(), c.slot0) << c.what;
        EXPECT_EQ(state().slotPath(0), c.slot0) << c.what;
        EXPECT_EQ(browser().nameBox(1).text(), c.slot1) << c.what;
        EXPECT_EQ(state().slotPath(1), c.slot1) << c.what;
        EXPECT_EQ(browser().frame(1).picture() != nullptr, !c.slot1.empty()) << c.what;
    }
}

// Marking the current file marks its own slot, not the slot of a name in other capitals.
TEST_F(FileCommandsTest, OnlyTheSlotOfTheExactFileIsMarked) {
    const std::string lower = addPicture("photo.bmp", 32, 32);
    addPicture("Photo.bmp", 32, 32);
    start();
    pick("photo.bmp");
    pick("Photo.bmp");
    // The last pick was Photo.bmp, so the caption is set back to photo.bmp before marking; slot 0
    // has to be the marked one although slot 1 was filled later.
    browser().statusLine().setCaption(lower);
    program->thumbnailSlots().HighlightNameBoxes();
    EXPECT_EQ(browser().nameBox(0).backColor(), kYellow);
    EXPECT_NE(browser().nameBox(1).backColor(), kYellow);
}

TEST_F(FileCommandsTest, AnsweringNoChangesNothing) {
    startWithSlots();
    const Seen before = seen();
    desktop.dialogs.expectMessage("Do you really want to delete this file, *", Answer::No);
    browser().deleteMenu().click();
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_TRUE(folder.exists("a.bmp"));
    EXPECT_EQ(seen(), before);
}

TEST_F(FileCommandsTest, ADeleteThatFailsIsReportedAndTheBrowserKeepsItsState) {
    startWithSlots();
    // Another program took the file away meanwhile.
    std::filesystem::remove(a);
    // Taken after the file is gone, so the comparison shows just what the failed command did.
    const Seen before = seen();
    desktop.dialogs.expectMessage("Do you really want to delete this file, *", Answer::Yes);
    desktop.dialogs.expectMessage("The file " + a +
                                  " can't be deleted: No such file or directory.");
    press(kDelete);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(desktop.dialogs.messages().back().icon, platform::Icon::Exclamation);
    EXPECT_EQ(seen(), before);
}

TEST_F(FileCommandsTest, RenamingInTheFolderFollowsInEverySlotTheListAndTheStatusLine) {
    startWithSlots();
    const std::string renamed = folder.file("z.bmp");
    desktop.dialogs.expectFileDialog("", {renamed});
    // The menu goes through F7, so key preview handles it whichever control has the focus.
    browser().nameBox(1).setFocus();
    // Set after the focus has moved, since focusing b.bmp's box makes b.bmp current and the rename
    // would take the wrong file.
    browser().statusLine().setCaption(a);
    browser().renameMenu().click();
    ASSERT_TRUE(desktop.dialogs.allAnswersUsed());
    const platform::FileDialogRequest& request = desktop.dialogs.fileDialogs().back();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.fileName, a);
    EXPECT_EQ(request.filter, "");

    EXPECT_FALSE(folder.exists("a.bmp"));
    EXPECT_EQ(folder.read("z.bmp"), "picture");
    // All four slots take the new path as it is spelled, slot 3 included, and unlike after a
    // delete they keep their pictures.
    for (int slot : {0, 2, 3, 4}) {
        EXPECT_EQ(state().slotPath(slot), renamed) << slot;
        EXPECT_EQ(browser().nameBox(slot).text(), renamed) << slot;
        EXPECT_NE(browser().frame(slot).picture(), nullptr) << slot;
    }
    EXPECT_EQ(state().slotPath(1), b);
    EXPECT_EQ(browser().fileList().entries(),
              (std::vector<std::string>{"b.bmp", "c.bmp", "z.bmp"}));
    EXPECT_EQ(browser().statusLine().caption(), renamed);
    EXPECT_EQ(shown->nameLabel().caption(), renamed);
}

TEST_F(FileCommandsTest, RenamingIntoAnotherFolderMovesTheFile) {
    startWithSlots();
    // The target folder has to exist already; a rename into a missing one is refused, as a test
    // below shows.
    std::filesystem::create_directory(folder.file("sub"));
    const std::string moved = folder.file("sub/a.bmp");
    desktop.dialogs.expectFileDialog("", {moved});
    press(kF7);
    EXPECT_EQ(folder.read("sub/a.bmp"), "picture");
    EXPECT_FALSE(folder.exists("a.bmp"));
    EXPECT_EQ(state().slotPath(0), moved);
    // The list covers this folder alone, so the moved file drops out while its slots follow it.
    EXPECT_EQ(browser().fileList().entries(), (std::vector<std::string>{"b.bmp", "c.bmp"}));
}

// A memory file system is another device than the test's folder: there F7 copies the file,
// checks the copy and removes the original, as file managers move; a name taken there is
// refused with both files kept.
TEST_F(FileCommandsTest, RenamingOntoAnotherFileSystemMovesTheFileWhole) {
    struct stat here {};
    struct stat there {};
    // The process id keeps runs side by side out of each other's folder.
    const std::string other = "/dev/shm/lumora-move-" + std::to_string(::getpid());
    std::filesystem::create_directory(other);
    // The destructor clears the folder on each way out of the test, including the skip and a fatal
    // check.
    struct Removed {
        std::string path;
        ~Removed() { std::filesystem::remove_all(path); }
    } removed{other};
    // Equal st_dev values mean one file system, where an ordinary rename would do and the copying
    // would go untested.
    if (::stat(folder.path().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 ||
        here.st_dev == there.st_dev)
        GTEST_SKIP() << "/dev/shm is no file system of its own here";
    startWithSlots();
    const std::string moved = other + "/a.bmp";
    desktop.dialogs.expectFileDialog("", {moved});
    press(kF7);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_FALSE(folder.exists("a.bmp"));
    EXPECT_EQ(contentOf(moved), "picture");
    EXPECT_EQ(state().slotPath(0), moved);
    EXPECT_EQ(browser().statusLine().caption(), moved);

    // b.bmp onto a name the other file system already holds.
    std::ofstream(other + "/b.bmp") << "kept";
    browser().statusLine().setCaption(b);
    desktop.dialogs.expectFileDialog("", {other + "/b.bmp"});
    desktop.dialogs.expectMessage("The file " + b + " can't be renamed to " + other +
                                  "/b.bmp: File exists.");
    press(kF7);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(folder.read("b.bmp"), "picture");
    EXPECT_EQ(contentOf(other + "/b.bmp"), "kept");
    // Exactly a.bmp and b.bmp: the refused move has left no partial copy beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other),
                            std::filesystem::directory_iterator()),
              2);
}

TEST_F(FileCommandsTest, ARenameThatFailsIsReportedAndChangesNothing) {
    startWithSlots();
    // Different contents make an overwrite visible, since both pictures are otherwise written with
    // the same text.
    folder.write("b.bmp", "the other picture");
    // The second case names a path that a lookup by exact spelling would not find. It still has to
    // count as taken, so names are compared here without regard to capitals.
    const struct {
        const char* what;
        std::string to;
        std::string reason;
    } cases[] = {
        {"onto an existing file", b, "File exists"},
        {"onto one in other capitals", upper(b), "File exists"},
        {"into a folder that is not there", folder.file("gone/a.bmp"), "No such file or directory"},
    };
    const Seen before = seen();
    for (const auto& c : cases) {
        desktop.dialogs.expectFileDialog("", {c.to});
        desktop.dialogs.expectMessage(renameFailure(c.to, c.reason));
        press(kF7);
        EXPECT_TRUE(desktop.dialogs.allAnswersUsed()) << c.what;
        EXPECT_EQ(folder.read("a.bmp"), "picture") << c.what;
        EXPECT_EQ(folder.read("b.bmp"), "the other picture") << c.what;
        EXPECT_EQ(seen(), before) << c.what;
    }
}

TEST_F(FileCommandsTest, ARenameOfAFileThatIsGoneIsReported) {
    startWithSlots();
    std::filesystem::remove(a);
    const Seen before = seen();
    const std::string to = folder.file("z.bmp");
    desktop.dialogs.expectFileDialog("", {to});
    desktop.dialogs.expectMessage(renameFailure(to, "No such file or directory"));
    press(kF7);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_FALSE(folder.exists("z.bmp"));
    EXPECT_EQ(seen(), before);
}

TEST_F(FileCommandsTest, ACancelledDialogChangesNothing) {
    startWithSlots();
    const Seen before = seen();
    // The dialog giving back the name it was opened with counts as a cancel, so neither a rename
    // nor a report of an existing file follows.
    desktop.dialogs.expectFileDialog("", {a});
    press(kF7);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_TRUE(folder.exists("a.bmp"));
    EXPECT_EQ(seen(), before);
}

TEST_F(FileCommandsTest, AShowThatMovesOnDuringTheDialogLeavesACancelAsACancel) {
    startWithSlots();
    // A left click on a filled frame puts its file on show; slot 1 holds b.bmp.
    browser().frame(1).mouseUp({platform::button::kLeft});
    ASSERT_EQ(shown->nameLabel().caption(), b);
    const Seen before = seen();
    // The show's timer puts the next picture's name on the label while the dialog is up.
    desktop.dialogs.expectFileDialog("", {b}, [&] { shown->nameLabel().setCaption(c); });
    // The answer b.bmp is to be compared with the name the dialog was opened with. Compared with
    // the label, which says c.bmp by then, it would look like a rename of one file onto b.bmp.
    shown->keyDown(kF7, 0);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(folder.read("b.bmp"), "picture");
    // The callback itself changed the label, so a comparison of the whole snapshot would fail.
    EXPECT_EQ(browser().statusLine().caption(), before.status);
}

TEST_F(FileCommandsTest, TheShowWindowsKeysRenameDeleteAndHelpTheFileOnShow) {
    startWithSlots();
    browser().frame(1).mouseUp({platform::button::kLeft});
    ASSERT_TRUE(shown->visible());
    ASSERT_EQ(shown->nameLabel().caption(), b);
    const std::string renamed = folder.file("shown.bmp");
    desktop.dialogs.expectFileDialog("", {renamed});
    shown->keyDown(kF7, 0);
    // The dialog proposes the file on show, and the rename then reaches the label, the status line
    // and the slot together.
    EXPECT_EQ(desktop.dialogs.fileDialogs().back().fileName, b);
    EXPECT_EQ(folder.read("shown.bmp"), "picture");
    EXPECT_EQ(shown->nameLabel().caption(), renamed);
    EXPECT_EQ(browser().statusLine().caption(), renamed);
    EXPECT_EQ(state().slotPath(1), renamed);

    shown->keyDown(platform::key::kF1, 0);
    EXPECT_EQ(desktop.help.helps().size(), 1u);

    desktop.dialogs.expectMessage("Do you really want to delete this file, " + renamed + "*",
                                  Answer::Yes);
    shown->keyDown(kDelete, 0);
    EXPECT_FALSE(folder.exists("shown.bmp"));
    EXPECT_TRUE(shown->visible());
    EXPECT_EQ(shown->nameLabel().caption(), "");
    EXPECT_EQ(shown->pictureFrame().picture(), nullptr);
    EXPECT_EQ(state().slotPath(1), "");
}

TEST_F(FileCommandsTest, OnlyTheBrowsersOwnKeysActAndF4EndsAtOnceWithNothingSaved) {
    startWithSlots();
    // Read before F4, so the later comparison shows that ending this way writes no settings.
    const std::string settings = folder.read("LUMORA.INI");
    const Seen before = seen();
    browser().nameBox(2).setFocus();
    press(platform::key::kF2);
    EXPECT_EQ(seen(), before);
    EXPECT_TRUE(desktop.help.helps().empty());

    press(platform::key::kF1);
    ASSERT_EQ(desktop.help.helps().size(), 1u);
    EXPECT_EQ(desktop.help.helps().back().keyword, "CONTENTS");

    // The fake desktop ends the program by throwing, so keyDown() does not return, and press()
    // would not get as far as sending the key up.
    EXPECT_THROW(browser().keyDown(platform::key::kF4, 0), fake::ProgramEnded);
    EXPECT_EQ(folder.read("LUMORA.INI"), settings);
}

TEST_F(FileCommandsTest, PrintSendsTheBrowserOrSaysItCannot) {
    start();
    browser().printMenu().click();
    ASSERT_EQ(desktop.printing.printed().size(), 1u);
    EXPECT_EQ(desktop.printing.printed().back().form, "startfrm");

    desktop.printing.setPrinterReady(false);
    // This box differs from the others: it has no icon and a title of its own.
    desktop.dialogs.expectMessage(
        "The form can't be printed.  Please check your printer setting up properly.");
    browser().printMenu().click();
    ASSERT_TRUE(desktop.dialogs.allAnswersUsed());
    const fake::ShownMessage& box = desktop.dialogs.messages().back();
    EXPECT_EQ(box.icon, platform::Icon::None);
    EXPECT_EQ(box.title, "lumora");
}

TEST_F(FileCommandsTest, ClosingWhileTheRenameDialogIsUpRenamesNothing) {
    startWithSlots();
    const std::string renamed = folder.file("renamed.bmp");
    // The window is closed from inside the dialog, which still hands back a chosen name. The
    // command has to notice the close once the dialog returns and drop the rename.
    desktop.dialogs.expectFileDialog(
        "", {renamed}, [&] { browser().closeRequested(platform::CloseReason::User); });
    press(kF7);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_TRUE(folder.exists("a.bmp"));
    EXPECT_FALSE(folder.exists("renamed.bmp"));
}

TEST_F(FileCommandsTest, ClosingWhileTheQuestionIsUpDeletesNothing) {
    startWithSlots();
    // The answer is still Yes, so only the close keeps the file from being deleted.
    desktop.dialogs.expectMessage("Do you really want to delete this file, *", Answer::Yes,
                                  [&] { browser().closeRequested(platform::CloseReason::User); });
    press(kDelete);
    EXPECT_TRUE(folder.exists("a.bmp"));
}

}  // namespace
