/*
 * Checks how files reach the browser's twenty thumbnail slots and how the drive, folder and file
 * lists are filled. The fixture's tests pick files by mouse or key, then compare the slot paths in
 * the shared state with the name boxes, frames and status line that show them; those on Clear also
 * play a window manager that resizes at awkward moments. The FolderLists tests call the list
 * functions directly on a temporary folder, some of them under a locale built for the purpose.
 * That locale holds for the whole process, so it has to be put back before the next test.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "common/palette.h"
#include "platform/mounts.h"
#include "tests/support/viewer_fixture.h"
#include "viewer/folder_lists.h"

namespace {

// The mark of a name box whose file is the one in the status line; the others are white.
const common::Rgb kYellow = common::paletteColour(14);
const common::Rgb kWhite = common::paletteColour(15);

class ThumbnailSlotsTest : public fake::ViewerFixture {
  protected:
    // Numbering from 10 keeps the names at two digits, so the order in the list is the order of
    // the index: 21 pictures are p10.bmp to p30.bmp. path() below has to build the same names.
    void addPictures(int count) {
        for (int i = 0; i < count; ++i)
            addPicture("p" + std::to_string(10 + i) + ".bmp", 64, 48);
    }
    std::string path(int i) const { return folder.file("p" + std::to_string(10 + i) + ".bmp"); }
    // Where the frames are now. Take this before anything is picked, since a frame that holds a
    // picture is fitted to it and leaves its slot's rectangle.
    std::vector<platform::RectTwips> frameRects() const {
        std::vector<platform::RectTwips> rects;
        for (int i = 0; i < 20; ++i)
            rects.push_back(browser().frame(i).rect());
        return rects;
    }
    // Half a twip of slack is far less than the 15 twips of a pixel, so any shift that could be
    // seen still fails.
    void expectFramesAt(const std::vector<platform::RectTwips>& rects) const {
        for (int i = 0; i < 20; ++i) {
            const platform::RectTwips r = browser().frame(i).rect();
            EXPECT_NEAR(r.left, rects[i].left, 0.5) << i;
            EXPECT_NEAR(r.top, rects[i].top, 0.5) << i;
            EXPECT_NEAR(r.width, rects[i].width, 0.5) << i;
            EXPECT_NEAR(r.height, rects[i].height, 0.5) << i;
        }
    }
    // A whole key stroke with the file list focused: the browser window gets the keys, and the
    // focus decides which list they act on. Both halves are needed, since the highlight follows
    // only at the release.
    void keyRelease(int keyCode) {
        browser().fileList().setFocus();
        browser().keyDown(keyCode, 0);
        browser().keyUp(keyCode, 0);
    }
};

TEST_F(ThumbnailSlotsTest, TwentySlotsFormARing) {
    addPictures(21);
    start();
    for (int i = 0; i < 21; ++i)
        pick("p" + std::to_string(10 + i) + ".bmp");
    // The pick with index 20 is the twenty-first, and 20 wraps to slot 0: it replaces the first
    // file there, and the next pick would go to slot 1.
    EXPECT_EQ(state().slotPath(0), path(20));
    EXPECT_EQ(browser().nameBox(0).text(), path(20));
    EXPECT_EQ(state().slotPath(1), path(1));
    EXPECT_EQ(state().slotPath(19), path(19));
    EXPECT_EQ(state().nextSlot(), 1);
    EXPECT_EQ(browser().statusLine().caption(), path(20));
    EXPECT_EQ(state().currentSlot(), 0);

    // Reset moves only the position back to 0 and empties nothing. So p11.bmp, path(1), goes into
    // slot 0 while slot 1 still holds the same file from the first round.
    browser().resetMenu().click();
    EXPECT_EQ(state().nextSlot(), 0);
    pick("p11.bmp");
    EXPECT_EQ(state().slotPath(0), path(1));
    EXPECT_EQ(state().slotPath(1), path(1));
}

TEST_F(ThumbnailSlotsTest, ArrowKeysMoveTheSelectionAndOnlyLeftAndRightPlace) {
    addPictures(4);
    start();
    platform::Control& files = browser().fileList();
    files.userSelected(0);
    keyRelease(platform::key::kDown);
    // Selecting an entry and pressing Down have taken no slot.
    EXPECT_EQ(state().nextSlot(), 0);
    keyRelease(platform::key::kRight);
    EXPECT_EQ(files.listIndex(), 1);
    EXPECT_EQ(state().slotPath(0), path(1));
    // The Right before this ended on entry 1 and filled slot 0. This one moves to entry 2 and
    // fills slot 1, and Left goes back to entry 1 and fills slot 2, so the same file then sits in
    // two slots.
    keyRelease(platform::key::kRight);
    keyRelease(platform::key::kLeft);
    EXPECT_EQ(state().slotPath(1), path(2));
    EXPECT_EQ(state().slotPath(2), path(1));
    // The key release marks the boxes that hold the current file.
    EXPECT_EQ(browser().nameBox(0).backColor(), kYellow);
    EXPECT_EQ(browser().nameBox(1).backColor(), kWhite);
    EXPECT_EQ(browser().nameBox(2).backColor(), kYellow);
}

TEST_F(ThumbnailSlotsTest, NothingSelectedPlacesNothing) {
    addPictures(2);
    start();
    // A press on the list with nothing selected, then a stroke of a key code off that of Right:
    // neither may take a slot or write to the status line.
    browser().fileList().mouseDown({platform::button::kLeft});
    keyRelease(platform::key::kRight + 100);
    EXPECT_EQ(state().nextSlot(), 0);
    EXPECT_EQ(browser().statusLine().caption(), "");
}

TEST_F(ThumbnailSlotsTest, AFileThatIsNoPictureStillTakesItsSlot) {
    folder.write("broken.bmp", "not a picture");
    start();
    pick("broken.bmp");
    // The slot is taken by path, before it is known whether the file can be read; only the frame
    // stays without a picture.
    EXPECT_EQ(state().slotPath(0), folder.file("broken.bmp"));
    EXPECT_FALSE(browser().frame(0).picture());
    // The frame keeps its slot rectangle.
    const platform::RectTwips r = browser().frame(0).rect();
    // The slot's place grows with the window: 2220 x 15360 / 9480 is about 3597 twips across and
    // 120 x 11520 / 6390 about 216 down. The two directions scale apart from each other.
    EXPECT_NEAR(r.left, 2220 * 1024 * 15 / 9480.0, 0.01);
    EXPECT_NEAR(r.top, 120 * 768 * 15 / 6390.0, 0.01);
    EXPECT_NEAR(r.width, 1455 * 1024 * 15 / 9480.0, 0.01);
    EXPECT_NEAR(r.height, 1155 * 768 * 15 / 6390.0, 0.01);
    EXPECT_EQ(state().nextSlot(), 1);
}

TEST_F(ThumbnailSlotsTest, HighlightIgnoresCaseAndLeavesEmptyBoxesAlone) {
    addPictures(2);
    start();
    pick("p10.bmp");
    pick("p11.bmp");
    // The same file again in slot 2, so that the highlight has two boxes to mark at once.
    pick("p10.bmp");
    auto& w = browser();
    EXPECT_EQ(w.nameBox(0).backColor(), kYellow);
    EXPECT_EQ(w.nameBox(1).backColor(), kWhite);
    EXPECT_EQ(w.nameBox(2).backColor(), kYellow);
    EXPECT_EQ(w.nameBox(3).backColor(), kWhite);

    // The whole path is put in capitals, folder included. The cast to unsigned char is needed
    // because std::toupper is undefined for negative values, which a plain char can have.
    std::string upper = path(1);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    w.statusLine().setCaption(upper);
    // Setting the caption marks nothing by itself, so the highlight is called directly. It
    // compares each box with the status line.
    program->thumbnailSlots().HighlightNameBoxes();
    EXPECT_EQ(w.nameBox(1).backColor(), kYellow);
    EXPECT_EQ(w.nameBox(0).backColor(), kWhite);

    // An empty status line and an empty box: the box keeps whatever colour it had.
    w.nameBox(5).setBackColor(kYellow);
    w.statusLine().setCaption("");
    program->thumbnailSlots().HighlightNameBoxes();
    EXPECT_EQ(w.nameBox(5).backColor(), kYellow);
    // A box with a file in it is no match for an empty status line and does go white; only empty
    // boxes are passed over.
    EXPECT_EQ(w.nameBox(1).backColor(), kWhite);
}

TEST_F(ThumbnailSlotsTest, NameBoxFocusChoosesTheCurrentSlot) {
    addPictures(2);
    start();
    pick("p10.bmp");
    pick("p11.bmp");
    auto& w = browser();
    // The focus makes the slot current and puts its file into the status line, and the highlight
    // then follows from that line.
    w.nameBox(0).setFocus();
    EXPECT_EQ(state().currentSlot(), 0);
    EXPECT_EQ(w.statusLine().caption(), path(0));
    EXPECT_EQ(w.nameBox(0).backColor(), kYellow);
    EXPECT_EQ(w.nameBox(1).backColor(), kWhite);
    // An empty slot can be chosen as well: it becomes the current one and clears the status line.
    w.nameBox(7).setFocus();
    EXPECT_EQ(state().currentSlot(), 7);
    EXPECT_EQ(w.statusLine().caption(), "");
    // The box that gains the focus whitens all others, whatever the one losing it marked.
    EXPECT_EQ(w.nameBox(0).backColor(), kWhite);
    EXPECT_EQ(w.nameBox(7).backColor(), kWhite);
    w.nameBox(1).setFocus();
    // The focus goes to the file list, so no other box gains it and whitens the rest: the mark
    // that box 1 sets on losing the focus stays.
    w.fileList().setFocus();
    EXPECT_EQ(w.nameBox(1).backColor(), kYellow);
}

TEST_F(ThumbnailSlotsTest, ClearOnARestoredWindowMaximisesItAndPutsTheFramesBack) {
    addPictures(3);
    start();
    auto& w = browser();
    // Recorded before the picks, while each frame still has its slot's own rectangle.
    std::vector<platform::RectTwips> startRects;
    for (int i = 0; i < 20; ++i)
        startRects.push_back(w.frame(i).rect());
    for (int i = 0; i < 3; ++i)
        pick("p" + std::to_string(10 + i) + ".bmp");
    w.userChangedState(platform::WindowState::Normal);
    // The frames are now laid out for a small window. Clear must not take these places for the
    // maximised ones.
    w.clientResized(6000, 5000);
    // Not 0, so that Clear can be seen to reset the slideshow position.
    state().setShowIndex(4);

    w.clearMenu().click();
    EXPECT_EQ(w.windowState(), platform::WindowState::Maximized);
    for (int i = 0; i < 20; ++i) {
        // The frame has to equal the saved rectangle exactly, because Clear copies it back. The
        // saved one is only compared within half a twip with where the frame stood at start-up.
        const viewer::SavedRect& saved = state().savedFrameRect(i);
        EXPECT_EQ(w.frame(i).rect(),
                  (platform::RectTwips{
                      static_cast<double>(saved.left), static_cast<double>(saved.top),
                      static_cast<double>(saved.width), static_cast<double>(saved.height)}));
        EXPECT_NEAR(saved.left, startRects[i].left, 0.5);
        EXPECT_NEAR(saved.height, startRects[i].height, 0.5);
        EXPECT_FALSE(w.frame(i).picture());
        EXPECT_EQ(w.nameBox(i).text(), "");
        EXPECT_EQ(w.nameBox(i).backColor(), kWhite);
        EXPECT_EQ(state().slotPath(i), "");
    }
    EXPECT_EQ(state().nextSlot(), 0);
    EXPECT_EQ(state().showIndex(), 0);
    EXPECT_EQ(w.statusLine().caption(), "");
    // The test wrote no settings of its own, so this line holds the values in use: 3 seconds,
    // colour 3, loop mode 1 and the name shown.
    EXPECT_EQ(folder.read("LUMORA.INI"), "3,3,1,\"" + folder.path() + "\",0\r\n");
}

TEST_F(ThumbnailSlotsTest, ClosingWhileClearLetsEventsThroughEndsClearThere) {
    addPictures(1);
    start();
    auto& w = browser();
    pick("p10.bmp");
    w.userChangedState(platform::WindowState::Normal);
    w.clientResized(6000, 5000);
    // Maximised again, the window now gets less room than at start-up; the user closes it as
    // that size arrives.
    desktop.windows.setMaximisedInner(12000, 9000);
    desktop.windows.afterNextMaximisedSize(
        [](platform::Form& form) { form.closeRequested(platform::CloseReason::User); });
    // Everything happens inside this one call: Clear maximises the window, the new size arrives,
    // and the handler above closes the browser before Clear gets control back. It then has to stop
    // without touching the unloaded window.
    w.clearMenu().click();
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_FALSE(w.loaded());
    // The rectangles Clear puts back follow the new maximised size.
    EXPECT_NEAR(state().savedFrameRect(1).left, 3660 * 12000 / 9480.0, 1);
}

TEST_F(ThumbnailSlotsTest, AWindowManagerThatMaximisesLateStillGivesClearTheMaximisedPlaces) {
    addPictures(1);
    // Start-up sees the window at its first, small size; the maximised size comes later.
    desktop.windows.setMaximisedInner(3000, 2000);
    start();
    auto& w = browser();
    // The late maximised size. It arrives with no change of state, and the places laid out for it
    // are the ones Clear has to bring back.
    w.clientResized(15360, 11000);
    const std::vector<platform::RectTwips> maximised = frameRects();
    pick("p10.bmp");
    // Restored by the window manager: the state first, or the size first.
    w.clientResized(7000, 5000);
    w.userChangedState(platform::WindowState::Normal);
    // The next time the window is maximised it gets the earlier full size again.
    desktop.windows.setMaximisedInner(15360, 11000);

    w.clearMenu().click();
    expectFramesAt(maximised);
}

TEST_F(ThumbnailSlotsTest, AMaximisedAreaThatShrinksAfterStartUpGivesClearTheFinalPlaces) {
    addPictures(1);
    // Start-up takes the whole screen; the manager's frame then takes a little of it.
    start();
    // The window stays maximised and just gets smaller, from 15360 x 11520 to 15000 x 10800. Clear
    // then sees no change of size that would correct places saved at start-up.
    browser().clientResized(15000, 10800);
    const std::vector<platform::RectTwips> maximised = frameRects();
    pick("p10.bmp");
    browser().clearMenu().click();
    expectFramesAt(maximised);
}

// Another program writes and removes files in the folder shown, as grabbit writes its series:
// the file list follows the folder, the selected file stays selected, and the slots keep theirs.
TEST_F(ThumbnailSlotsTest, TheFileListFollowsTheFolderAsOtherProgramsChangeIt) {
    addPictures(3);
    start();
    EXPECT_EQ(desktop.files.watchedFolder(), folder.path());
    pick("p10.bmp");
    pick("p11.bmp");
    // 2 after the two picks. A list that is read again must not move it.
    const int next = state().nextSlot();
    const auto boxes = [this] {
        std::vector<std::string> texts;
        for (int i = 0; i < 20; ++i)
            texts.push_back(browser().nameBox(i).text());
        return texts;
    };
    const std::vector<std::string> before = boxes();
    folder.write("p05.bmp", "picture");
    folder.write("p20.bmp", "picture");
    // p12.bmp, which was never picked: the list loses it and no slot is concerned.
    std::filesystem::remove(path(2));
    // The fake reports a change only when told to, so the two files written and the one removed
    // arrive as a single change.
    desktop.files.watchedFolderChanged();
    const platform::Control& files = browser().fileList();
    EXPECT_EQ(files.entries(),
              (std::vector<std::string>{"p05.bmp", "p10.bmp", "p11.bmp", "p20.bmp"}));
    // The selection follows the name, not the index: p05.bmp now sorts first, so p11.bmp has moved
    // from entry 1 to entry 2.
    ASSERT_GE(files.listIndex(), 0);
    EXPECT_EQ(files.entries()[static_cast<std::size_t>(files.listIndex())], "p11.bmp");
    EXPECT_EQ(boxes(), before);
    EXPECT_EQ(state().nextSlot(), next);
    EXPECT_NE(browser().frame(1).picture(), nullptr);

    // The selected file itself removed: nothing is selected, and its slot keeps its picture.
    std::filesystem::remove(path(1));
    desktop.files.watchedFolderChanged();
    EXPECT_EQ(files.entries(), (std::vector<std::string>{"p05.bmp", "p10.bmp", "p20.bmp"}));
    EXPECT_EQ(files.listIndex(), -1);
    EXPECT_EQ(boxes(), before);
}

TEST_F(ThumbnailSlotsTest, TheListsFollowDrivesAndFolders) {
    std::filesystem::create_directories(folder.file("b/deep"));
    std::filesystem::create_directory(folder.file("A"));
    folder.write("b/Z.BMP", "x");
    folder.write("b/a.wmf", "x");
    folder.write("b/m.Ico", "x");
    folder.write("b/n.png", "x");
    // The test's folder is a drive of its own beside the root.
    desktop.files.setMountPoints({"/", folder.path()});
    start();
    auto& w = browser();
    // References to the live lists: their entries change with each folder opened, so an index must
    // be looked up again every time. Were an entry missing, at() would give the size of the list,
    // one past its end.
    const auto& dirs = w.folderList().entries();
    const auto at = [&](const std::string& entry) {
        return static_cast<int>(std::find(dirs.begin(), dirs.end(), entry) - dirs.begin());
    };
    EXPECT_EQ(dirs.front(), "/");
    EXPECT_EQ(w.folderList().listIndex(), at(folder.path()));
    EXPECT_LT(at(folder.file("A")), at(folder.file("b")));
    // Set so that the reset can be seen: selecting a folder leaves it at 3, and by the time
    // another folder has been opened it is 0.
    state().setShowIndex(3);
    // A click or an arrow key selects; Enter or a double click opens.
    w.folderList().userSelected(at(folder.file("b")));
    EXPECT_EQ(w.fileList().path(), folder.path());
    EXPECT_EQ(state().showIndex(), 3);
    w.folderList().userSelected(at(folder.file("A")));
    w.folderList().doubleClick();
    EXPECT_EQ(w.fileList().path(), folder.file("A"));
    // The list still holds the folders above the open one, so this goes back up from "A" to reach
    // its sibling "b".
    w.folderList().userSelected(at(folder.path()));
    w.folderList().doubleClick();
    w.folderList().userSelected(at(folder.file("b")));
    // Enter is sent to the window, so the folder list must have the focus to be the one that opens
    // its entry.
    w.folderList().setFocus();
    w.keyDown(platform::key::kReturn, 0);
    EXPECT_EQ(w.fileList().path(), folder.file("b"));
    EXPECT_EQ(w.folderList().listIndex(), at(folder.file("b")));
    // Names sort without regard to case, which puts Z.BMP last, and the pattern matches in any
    // case too. n.png fits none of its parts, and the subfolder "deep" is not a file.
    EXPECT_EQ(w.fileList().entries(), (std::vector<std::string>{"a.wmf", "m.Ico", "Z.BMP"}));
    EXPECT_EQ(state().showIndex(), 0);
    w.fileList().userSelected(2);
    EXPECT_EQ(viewer::selectedFilePath(w.fileList()), folder.file("b/Z.BMP"));

    // Another drive and back: each drive comes back on its own current folder.
    const auto& drives = w.driveList().entries();
    const auto index = [&](const std::string& drive) {
        return static_cast<int>(std::find(drives.begin(), drives.end(), drive) - drives.begin());
    };
    ASSERT_EQ(drives, (std::vector<std::string>{"/", folder.path()}));
    EXPECT_EQ(w.driveList().path(), folder.path());
    // The folder left behind is "b", below the root of its drive. Coming back to that drive
    // returns to "b", not to the drive's root.
    w.driveList().userSelected(index("/"));
    EXPECT_EQ(w.folderList().path(), "/");
    EXPECT_EQ(w.driveList().path(), "/");
    w.driveList().userSelected(index(folder.path()));
    EXPECT_EQ(w.fileList().path(), folder.file("b"));
    // A folder that can't be opened is refused, and the lists stay on the one they had.
    EXPECT_FALSE(program->browserLists().setFolder(folder.file("missing")));
    EXPECT_EQ(w.fileList().path(), folder.file("b"));
}

TEST(FolderLists, PatternsAndPaths) {
    EXPECT_TRUE(viewer::matchesPattern("SCREEN1.BMP", "*.bmp;*.wmf;*.ico"));
    EXPECT_TRUE(viewer::matchesPattern("x.Wmf", "*.bmp;*.wmf;*.ico"));
    // A pattern has to match the whole name, so an ending in the middle doesn't count, and "bmp"
    // fails for want of the dot.
    EXPECT_FALSE(viewer::matchesPattern("x.bmp.txt", "*.bmp;*.wmf;*.ico"));
    EXPECT_FALSE(viewer::matchesPattern("bmp", "*.bmp;*.wmf;*.ico"));
    EXPECT_EQ(viewer::pathInFolder("/", "a.bmp"), "/a.bmp");
    EXPECT_EQ(viewer::pathInFolder("/p", "a.bmp"), "/p/a.bmp");
    fake::TempFolder folder;
    // The mounts table writes a space in a path as \040, which has to come back as a space. /home
    // is there twice and is listed once, proc and sysfs are left out, and the result is sorted.
    folder.write("mounts",
                 "overlay / overlay rw 0 0\nproc /proc proc rw 0 0\n"
                 "tmpfs /tmp\\040dir tmpfs rw 0 0\n/dev/sda1 /home ext4 rw 0 0\n"
                 "/dev/sda1 /home ext4 rw 0 0\nsysfs /sys sysfs rw 0 0\n");
    EXPECT_EQ(platform::mountPoints(folder.file("mounts")),
              (std::vector<std::string>{"/", "/home", "/tmp dir"}));
    // Without a readable table there is still one drive, the root.
    EXPECT_EQ(platform::mountPoints(folder.file("none")), std::vector<std::string>{"/"});

    // The longest mount point that holds the path wins, so /home/x beats /home. It has to end at a
    // whole folder name: /homework starts with /home but belongs to the root.
    const std::vector<std::string> mounts{"/", "/home", "/home/x", "/mnt"};
    EXPECT_EQ(platform::mountPointOf("/home/x/pics", mounts), "/home/x");
    EXPECT_EQ(platform::mountPointOf("/homework", mounts), "/");
    EXPECT_EQ(platform::mountPointOf("/mnt", mounts), "/mnt");
}

}  // namespace

namespace {

// A locale of the user's kind, built for the test: the machine may have none but C.
class UserLocale {
  public:
    // Compiles the locale into a temporary folder and points LOCPATH there before setlocale(),
    // which looks it up at that moment. When localedef is missing or fails, nothing in the process
    // has been changed and built() stays false. Only the sorting category is switched.
    UserLocale() {
        const std::string build =
            "localedef -i en_US -f UTF-8 " + locales_.file("en_US.UTF-8") + " >/dev/null 2>&1";
        if (std::system(build.c_str()) != 0)
            return;
        ::setenv("LOCPATH", locales_.path().c_str(), 1);
        built_ = std::setlocale(LC_COLLATE, "en_US.UTF-8") != nullptr;
    }
    // Runs before the member folder is removed, so the process has left the locale by the time its
    // files go. It sets "C" rather than the locale found before, so two of these must not overlap.
    ~UserLocale() {
        std::setlocale(LC_COLLATE, "C");
        ::unsetenv("LOCPATH");
    }
    // A copy would set the locale back to C when it is destroyed, while the other object still
    // counts on it.
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;
    bool built() const { return built_; }

  private:
    fake::TempFolder locales_;
    bool built_ = false;
};

TEST(FolderLists, NamesSortAsTheLocaleReadsThemAndDotFilesAreHidden) {
    // Held in an optional so that the locale can be ended in the middle of the test, once the
    // lists have been read.
    std::optional<UserLocale> locale(std::in_place);
    if (!locale->built())
        GTEST_SKIP() << "localedef could not build en_US.UTF-8 (package locales)";
    fake::TempFolder folder;
    // The escapes are UTF-8 for names with accents. In byte order "Zebra" would come before
    // "apple" and the accented name last.
    for (const char* name :
         {"Zebra.bmp", "\xc3\x89mile.bmp", "apple.BMP", ".hidden.bmp", "Bee.ico"})
        folder.write(name, "x");
    std::filesystem::create_directory(folder.file(".cache"));
    std::filesystem::create_directory(folder.file("\xc3\xa9t\xc3\xa9"));
    std::filesystem::create_directory(folder.file("Zoo"));
    const auto files = viewer::fileListEntries(folder.path(), "*.bmp;*.ico");
    const auto folders = viewer::folderListEntries(folder.path());
    // The lists are already in hand, so a failing ASSERT below can't leave the test with the
    // locale still set.
    locale.reset();
    ASSERT_TRUE(files);
    EXPECT_EQ(*files,
              (std::vector<std::string>{"apple.BMP", "Bee.ico", "\xc3\x89mile.bmp", "Zebra.bmp"}));
    ASSERT_TRUE(folders);
    // The entries up to `current` are the folders on the way down to the open one; what follows it
    // are its subfolders. The hidden .cache must not be among them.
    const std::vector<std::string> subfolders(
        folders->entries.begin() + static_cast<long>(folders->current) + 1, folders->entries.end());
    EXPECT_EQ(subfolders,
              (std::vector<std::string>{folder.file("\xc3\xa9t\xc3\xa9"), folder.file("Zoo")}));
}

// Numbers read as numbers, in the C locale and in the user's: a capture series lists in the
// order it was taken, as file managers list it.
TEST(FolderLists, NumbersInNamesSortByTheirValue) {
    // Holds the awkward pairs: the same number with and without a leading zero, names that differ
    // only in case, and numbers in two places of one name.
    const std::vector<std::string> names = {
        "screen1.BMP",        "screen10.BMP",       "screen100.BMP", "screen11.BMP", "screen2.BMP",
        "shot10.bmp",         "shot2.bmp",          "Shot3.bmp",     "shot02.bmp",   "a10b2.bmp",
        "a10b10.bmp",         "a9b99.bmp",          "1.bmp",         "photo.bmp",    "Photo.bmp",
        "\xc3\x89mile 3.bmp", "\xc3\x89mile 20.bmp"};
    // Each number counts by its value wherever it stands, so a9 comes before a10 and then b2
    // before b10. The value also goes before case: Shot3 lies between shot02 and shot10. Equal
    // values fall back to a fixed order, shot2 before shot02 and Photo before photo.
    const std::vector<std::string> expected = {
        "1.bmp",         "a9b99.bmp",          "a10b2.bmp",
        "a10b10.bmp",    "\xc3\x89mile 3.bmp", "\xc3\x89mile 20.bmp",
        "Photo.bmp",     "photo.bmp",          "screen1.BMP",
        "screen2.BMP",   "screen10.BMP",       "screen11.BMP",
        "screen100.BMP", "shot2.bmp",          "shot02.bmp",
        "Shot3.bmp",     "shot10.bmp"};
    // The round in the C locale comes first, so it has run even where the other one can't be built
    // and the test is skipped.
    for (const bool userLocale : {false, true}) {
        // Declared inside the loop, so the locale ends with its round.
        std::optional<UserLocale> locale;
        if (userLocale && !locale.emplace().built())
            GTEST_SKIP() << "localedef could not build en_US.UTF-8 (package locales)";
        fake::TempFolder folder;
        for (const std::string& name : names)
            folder.write(name, "x");
        const auto files = viewer::fileListEntries(folder.path(), "*.bmp");
        ASSERT_TRUE(files);
        // The C locale puts bytes in their order, so an accented capital follows every letter.
        std::vector<std::string> want = expected;
        if (!userLocale) {
            // Takes both accented names out of the middle and puts them at the end, still by
            // value: 3 before 20. The other names keep the same order in both locales, so case is
            // passed over in C as well.
            std::erase_if(want, [](const std::string& n) { return n.starts_with("\xc3"); });
            want.push_back("\xc3\x89mile 3.bmp");
            want.push_back("\xc3\x89mile 20.bmp");
        }
        EXPECT_EQ(*files, want) << (userLocale ? "en_US.UTF-8" : "C");
    }
}

}  // namespace
