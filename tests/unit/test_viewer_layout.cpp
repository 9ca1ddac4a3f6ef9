#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/viewer_fixture.h"
#include "viewer/layout.h"

namespace {

using platform::RectTwips;

// Pictures of pixel size w x h at 15 twips a pixel, in a design-size frame of slot 0.
TEST(ThumbnailFit, EdgeCasesAtDesignSize) {
    // Both references are 255, so a wide picture gets width 5.7 * 255 = 1453.5 and any other gets
    // height 4.525 * 255 = 1153.875. The other side follows from the aspect ratio: at exactly 1.2
    // the width is 1.2 * 1153.875 = 1384.65.
    const RectTwips frame{2220, 120, 1455, 1155};
    const struct {
        const char* what;
        double pw, ph;
        double width, height;
    } cases[] = {
        {"400 x 200, wide", 6000, 3000, 1453.5, 726.75},
        {"exactly 1.2, not wide", 1.2 * 3000, 3000, 1384.65, 1153.875},
        {"1.21, wide", 1.21 * 3000, 3000, 1453.5, 1453.5 / 1.21},
        {"32 x 32 icon", 480, 480, 1153.875, 1153.875},
        {"tall", 1000, 3000, 1153.875 / 3, 1153.875},
    };
    for (const auto& c : cases) {
        const RectTwips fit = viewer::fitThumbnail(frame, c.pw, c.ph, 255, 255);
        EXPECT_NEAR(fit.width, c.width, 1e-6) << c.what;
        EXPECT_NEAR(fit.height, c.height, 1e-6) << c.what;
        // The centre never moves.
        EXPECT_NEAR(fit.left + fit.width / 2, frame.left + frame.width / 2, 1e-6) << c.what;
        EXPECT_NEAR(fit.top + fit.height / 2, frame.top + frame.height / 2, 1e-6) << c.what;
    }
    // 1.21 overhangs a 1155 slot by about 23 twips at each edge.
    const RectTwips wide = viewer::fitThumbnail(frame, 1.21 * 3000, 3000, 255, 255);
    // The height is 1453.5 / 1.21 = 1201.24, which is 46.24 more than the slot. The fixed centre
    // splits that into 23.12 above and below.
    EXPECT_NEAR(frame.top - wide.top, 23.1, 0.1);
}

TEST(ThumbnailFit, NothingToMeasureLeavesTheFrame) {
    // A zero reference or a zero picture side would leave no ratio to work with, so the frame
    // comes back unchanged.
    const RectTwips frame{10, 20, 30, 40};
    EXPECT_EQ(viewer::fitThumbnail(frame, 480, 480, 0, 0), frame);
    EXPECT_EQ(viewer::fitThumbnail(frame, 0, 480, 255, 255), frame);
}

class ViewerLayoutTest : public fake::ViewerFixture {};

TEST_F(ViewerLayoutTest, HalfWidthScalesEverythingButTheIconAndTheDriveListHeight) {
    start();
    auto& w = browser();
    const double fullWidth = w.clientWidth();
    const double fullHeight = w.clientHeight();
    ASSERT_GT(fullWidth, 0);
    const RectTwips icon = w.control("Picture1").rect();
    const double driveHeight = w.driveList().rect().height;
    const RectTwips frame12 = w.frame(12).rect();
    const RectTwips status = w.statusLine().rect();

    w.userChangedState(platform::WindowState::Normal);
    w.clientResized(fullWidth / 2, fullHeight);

    // Compared exactly, not within a tolerance: the icon must not be scaled at all, not even by a
    // rounding error.
    EXPECT_EQ(w.control("Picture1").rect(), icon);
    EXPECT_EQ(w.driveList().rect().height, driveHeight);
    // Expected values are design twips times client size over design size, 9480 wide and 6390
    // high. A 4740 wide client would give this list 1995 * 4740 / 9480 = 997.5.
    EXPECT_NEAR(w.driveList().rect().width, 1995 * fullWidth / 2 / 9480, 0.01);
    EXPECT_NEAR(w.frame(12).rect().left, frame12.left / 2, 0.01);
    EXPECT_NEAR(w.frame(12).rect().width, frame12.width / 2, 0.01);
    EXPECT_NEAR(w.frame(12).rect().height, frame12.height, 0.01);
    EXPECT_NEAR(w.statusLine().rect().width, status.width / 2, 0.01);
    EXPECT_NEAR(w.nameBox(19).rect().left, 7980 * fullWidth / 2 / 9480, 0.01);
    EXPECT_NEAR(w.folderList().rect().height, 1155 * fullHeight / 6390, 0.01);
}

// A click on the reference box opens the full-screen window: it covers no other control, so a
// click on a file name or the list's scroll bar is always theirs (at every width a window is used
// at: the help icon, which keeps its size, leaves room for both).
TEST_F(ViewerLayoutTest, TheReferenceBoxCoversNoOtherControlAtEverySize) {
    start();
    auto& w = browser();
    const auto overlap = [](const RectTwips& a, const RectTwips& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    for (const auto& [width, height] :
         {std::pair{w.clientWidth(), w.clientHeight()}, std::pair{w.clientWidth() / 2, 4000.0},
          std::pair{9480.0, 6390.0}, std::pair{7000.0, 9000.0}}) {
        w.clientResized(width, height);
        const RectTwips box = w.referenceBox().rect();
        for (const auto& control : w.controls()) {
            if (control.get() == &w.referenceBox() || !control->visible())
                continue;
            EXPECT_FALSE(overlap(box, control->rect()))
                << control->name() << control->index() << " at " << width << " x " << height;
        }
    }
}

TEST_F(ViewerLayoutTest, FilledSlotsAreRefittedAndStayCentredAtEverySize) {
    addPicture("wide.bmp", 400, 200);
    addPicture("icon.ico", 32, 32);
    start();
    auto& w = browser();
    pick("icon.ico");
    pick("wide.bmp");
    const auto centre = [](const RectTwips& r) {
        return std::pair{r.left + r.width / 2, r.top + r.height / 2};
    };
    // The empty size stands between real ones so that the last pass proves the slots recover from
    // being minimised.
    for (const auto& [width, height] : {std::pair{7000.0, 5000.0}, std::pair{15360.0, 11520.0},
                                        std::pair{0.0, 0.0}, std::pair{9000.0, 9000.0}}) {
        w.clientResized(width, height);
        if (width == 0)
            continue;  // minimised: nothing is refitted, and nothing fails
        const viewer::LayoutRatios& slot0 = program->thumbnailSlots().layoutRatios()[5];  // open(0)
        const RectTwips cell{slot0.leftRatio * width, slot0.topRatio * height,
                             slot0.widthRatio * width, slot0.heightRatio * height};
        for (int slot : {0, 1}) {
            const RectTwips fitted = w.frame(slot).rect();
            // Neighbouring slots are 3660 - 2220 = 1440 design twips apart. At width 7000 that
            // step becomes 1440 * 7000 / 9480, about 1063.3.
            const RectTwips slotCell{cell.left + slot * (3660 - 2220) * width / 9480, cell.top,
                                     cell.width, cell.height};
            EXPECT_NEAR(centre(fitted).first, centre(slotCell).first, 0.01) << width;
            EXPECT_NEAR(centre(fitted).second, centre(slotCell).second, 0.01) << width;
            ASSERT_TRUE(w.frame(slot).picture());
        }
        const RectTwips ref = w.referenceBox().rect();
        // The icon is square, 4.525 reference heights high; the wide picture 5.7 widths wide.
        EXPECT_NEAR(w.frame(0).rect().height, 4.525 * ref.height, 0.01);
        EXPECT_NEAR(w.frame(0).rect().width, w.frame(0).rect().height, 0.01);
        EXPECT_NEAR(w.frame(1).rect().width, 5.7 * ref.width, 0.01);
    }
}

TEST_F(ViewerLayoutTest, ASlotWhoseFileIsGoneKeepsItsPathAndShowsNothing) {
    const std::string path = addPicture("a.bmp", 40, 40);
    addPicture("b.bmp", 40, 40);
    start();
    pick("a.bmp");
    pick("b.bmp");
    // Deleted by another program.
    desktop.files.unregisterPicture(path);
    std::filesystem::remove(path);
    // The resize makes the slots read their files again, which is when the loss shows. The path
    // must survive it, and the neighbouring slot must still get its picture.
    browser().clientResized(8000, 6000);
    EXPECT_FALSE(browser().frame(0).picture());
    EXPECT_EQ(state().slotPath(0), path);
    EXPECT_TRUE(browser().frame(1).picture());
}

}  // namespace
