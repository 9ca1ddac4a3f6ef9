#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/viewer_fixture.h"

namespace {

// What a slot shows: its frame's rectangle and picture.
struct Shown {
    platform::RectTwips rect;
    platform::Picture picture;
};

class SlotPicturesTest : public fake::ViewerFixture {
  protected:
    // A picture of one colour, registered under a file of the folder that exists too.
    std::string addSolid(const std::string& name, int width, int height, std::uint32_t colour) {
        folder.write(name, "picture " + std::to_string(colour));
        const std::string path = folder.file(name);
        desktop.files.registerPicture(
            path,
            platform::makePicture(
                width, height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour), 15));
        return path;
    }
    // Places the files, in this order, into the slots from slot 0.
    void place(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            pick(name);
    }
    // A viewer started with the files placed, then restored so that it can take any size.
    void startAndPlace(const std::vector<std::string>& names) {
        start();
        place(names);
        browser().userChangedState(platform::WindowState::Normal);
    }
    std::vector<Shown> shown(int slots) const {
        std::vector<Shown> result;
        for (int i = 0; i < slots; ++i)
            result.push_back({browser().frame(i).rect(), browser().frame(i).picture()});
        return result;
    }
    // What a viewer started afresh shows with the same files placed at that window size.
    std::vector<Shown> freshlyRead(const std::vector<std::string>& names, double width,
                                   double height) {
        start();
        browser().userChangedState(platform::WindowState::Normal);
        browser().clientResized(width, height);
        place(names);
        return shown(static_cast<int>(names.size()));
    }
    static void expectSame(const std::vector<Shown>& seen, const std::vector<Shown>& fresh) {
        ASSERT_EQ(seen.size(), fresh.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].rect, fresh[i].rect) << "slot " << i;
            ASSERT_TRUE(seen[i].picture && fresh[i].picture) << "slot " << i;
            EXPECT_EQ(seen[i].picture->width, fresh[i].picture->width) << "slot " << i;
            EXPECT_EQ(seen[i].picture->height, fresh[i].picture->height) << "slot " << i;
            EXPECT_EQ(seen[i].picture->pixels, fresh[i].picture->pixels) << "slot " << i;
            EXPECT_EQ(seen[i].picture->widthTwips, fresh[i].picture->widthTwips) << "slot " << i;
        }
    }
};

TEST_F(SlotPicturesTest, EveryLayoutPassShowsWhatAFreshReadGives) {
    const std::vector<std::string> names{"wide.bmp", "tall.bmp", "large.bmp"};
    addSolid("wide.bmp", 400, 200, 0xff0000ffu);
    addSolid("tall.bmp", 30, 90, 0xff00ff00u);
    addSolid("large.bmp", 4000, 3000, 0xffff0000u);
    startAndPlace(names);
    auto& w = browser();
    w.clientResized(6000, 4000);
    w.clientResized(14000, 9000);
    expectSame(shown(3), freshlyRead(names, 14000, 9000));
}

TEST_F(SlotPicturesTest, AFileChangedBetweenTwoResizesIsReadAgain) {
    const std::vector<std::string> names{"a.bmp", "b.bmp"};
    const std::string a = addSolid("a.bmp", 400, 200, 0xff0000ffu);
    addSolid("b.bmp", 64, 48, 0xff00ff00u);
    startAndPlace(names);
    auto& w = browser();
    w.clientResized(6000, 4000);
    const std::vector<Shown> before = shown(2);

    // Another picture behind the same path, and the file on disk as it was: nothing is read.
    desktop.files.registerPicture(
        a, platform::makePicture(30, 90, std::vector<std::uint32_t>(30 * 90, 0xffffff00u), 15));
    w.clientResized(7000, 5000);
    EXPECT_EQ(w.frame(0).picture(), before[0].picture);

    // The file rewritten: the next pass reads it, and shows what a fresh read shows.
    folder.write("a.bmp", "a tall yellow picture now");
    w.clientResized(12000, 8000);
    ASSERT_TRUE(w.frame(0).picture());
    EXPECT_EQ(w.frame(0).picture()->pixel(0, 0), 0xffffff00u);
    EXPECT_EQ(w.frame(1).picture(), before[1].picture);
    expectSame(shown(2), freshlyRead(names, 12000, 8000));
}

TEST_F(SlotPicturesTest, SlotsAndTheFullScreenHoldOnlyThePixelsTheyShowUntilAZoom) {
    const std::string path = addSolid("large.bmp", 1600, 1200, 0xffff0000u);
    start();
    pick("large.bmp");
    const platform::Control& frame = browser().frame(0);
    ASSERT_TRUE(frame.picture());
    // The maximised window takes the whole screen: the frame's pixels are those it shows.
    const double shownPixels = (frame.rect().width / 15) * (frame.rect().height / 15);
    EXPECT_LE(frame.picture()->width * frame.picture()->height, 1.1 * shownPixels);
    EXPECT_GE(frame.picture()->width * frame.picture()->height, shownPixels);
    EXPECT_DOUBLE_EQ(frame.picture()->widthTwips, 1600 * 15);

    // Full screen, at its natural size, the picture overhangs the 1024 x 768 screen evenly: only
    // the part the screen shows is held, placed where it lies in the whole.
    browser().frame(0).mouseUp({platform::button::kLeft});
    ASSERT_TRUE(showWindow());
    platform::Control& full = showWindow()->pictureFrame();
    ASSERT_TRUE(full.picture());
    EXPECT_LE(full.picture()->width * full.picture()->height, 2 * 1024 * 768);
    EXPECT_EQ(full.picture()->left, (1600 - full.picture()->width) / 2);
    EXPECT_EQ(full.picture()->top, (1200 - full.picture()->height) / 2);
    EXPECT_DOUBLE_EQ(full.picture()->widthTwips, 1600 * 15);
    EXPECT_EQ(full.rect().width, 1600 * 15);
    EXPECT_EQ(full.picture()->pixels, desktop.files.loadPicturePart(path, {1026, 770})->pixels);

    // Each zoom reads the picture again at the size the frame then needs: what a fresh read at
    // that size gives.
    for (const int key :
         {platform::key::kPageDown, platform::key::kPageDown, platform::key::kPageUp}) {
        showWindow()->keyDown(key, 0);
        const platform::PixelSize size{static_cast<int>(std::ceil(full.rect().width / 15)),
                                       static_cast<int>(std::ceil(full.rect().height / 15))};
        const platform::Picture fresh =
            desktop.files.loadShownPicture(path, [size](double, double) { return size; });
        ASSERT_TRUE(full.picture());
        EXPECT_EQ(full.picture()->width, fresh->width) << key;
        EXPECT_EQ(full.picture()->height, fresh->height) << key;
        EXPECT_EQ(full.picture()->pixels, fresh->pixels) << key;
        EXPECT_EQ(full.picture()->left, 0) << key;
    }
}

// Pictures are read beside the window: a slot is painted when its own picture comes, in the order
// placed, and until then its frame is empty while its name box already names the file.
TEST_F(SlotPicturesTest, EachSlotIsPaintedWhenItsPictureHasBeenRead) {
    addSolid("a.bmp", 400, 200, 0xff0000ffu);
    addSolid("b.bmp", 64, 48, 0xff00ff00u);
    start();
    desktop.files.holdRequests(true);
    place({"a.bmp", "b.bmp"});
    auto& w = browser();
    EXPECT_FALSE(w.frame(0).picture());
    EXPECT_FALSE(w.frame(1).picture());
    EXPECT_EQ(w.nameBox(1).text(), folder.file("b.bmp"));
    ASSERT_TRUE(desktop.files.finishRequest());
    ASSERT_TRUE(w.frame(0).picture());
    EXPECT_EQ(w.frame(0).picture()->pixel(0, 0), 0xff0000ffu);
    EXPECT_FALSE(w.frame(1).picture());
    ASSERT_TRUE(desktop.files.finishRequest());
    ASSERT_TRUE(w.frame(1).picture());
    EXPECT_EQ(w.frame(1).picture()->pixel(0, 0), 0xff00ff00u);
    // What came late is fitted as a read at once would have fitted it.
    desktop.files.holdRequests(false);
    expectSame(shown(2), freshlyRead({"a.bmp", "b.bmp"}, w.clientWidth(), w.clientHeight()));
}

TEST_F(SlotPicturesTest, ASlotPlacedAgainWhileItsOldReadRunsShowsTheNewerFile) {
    addSolid("a.bmp", 400, 200, 0xff0000ffu);
    addSolid("b.bmp", 64, 48, 0xff00ff00u);
    start();
    desktop.files.holdRequests(true);
    pick("a.bmp");
    state().setNextSlot(0);
    pick("b.bmp");
    EXPECT_EQ(desktop.files.heldRequests(), 2);
    while (desktop.files.finishRequest()) {
    }
    const platform::Control& frame = browser().frame(0);
    ASSERT_TRUE(frame.picture());
    EXPECT_EQ(frame.picture()->pixel(0, 0), 0xff00ff00u);
    EXPECT_EQ(frame.picture()->widthTwips, 64 * 15);
    EXPECT_EQ(browser().nameBox(0).text(), folder.file("b.bmp"));
}

TEST_F(SlotPicturesTest, AFileRemovedWhileItIsReadLeavesAnEmptyFrame) {
    const std::string a = addSolid("a.bmp", 400, 200, 0xff0000ffu);
    start();
    desktop.files.holdRequests(true);
    pick("a.bmp");
    desktop.files.unregisterPicture(a);
    ASSERT_TRUE(desktop.files.finishRequest());
    EXPECT_FALSE(browser().frame(0).picture());
    // And a later layout pass does not read it again.
    browser().userChangedState(platform::WindowState::Normal);
    browser().clientResized(6000, 4000);
    EXPECT_EQ(desktop.files.heldRequests(), 0);
    EXPECT_FALSE(browser().frame(0).picture());
}

}  // namespace
