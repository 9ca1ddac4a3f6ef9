/*
 * Captures parts of a fake screen into bitmap records and checks what was grabbed, who owns the
 * bitmap and palette afterwards, and what reaches the clipboard. Each test works on a fresh fake
 * desktop and engine: a capture fills a record, which is then released, handed to the clipboard,
 * or copied into the engine's last record. The fixture's destructor releases that last record and
 * then expects no live bitmap or palette, so a test that leaves its own record holding objects
 * fails there. Screen areas and screen depths are covered by case tables.
 */
#include <gtest/gtest.h>

#include <climits>

#include "capture/bitmap_engine.h"
#include "tests/support/fake_desktop.h"

namespace {

using capture::BitmapEngine;
using capture::BitmapRecord;
using capture::CaptureRect;

constexpr std::uint32_t kBlack = 0xff000000;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Every screen pixel tells where it is.
std::uint32_t pattern(int x, int y) {
    // Twelve low bits hold y and the bits above them hold x, so positions on the 1024 by 768
    // screen never collide: (100, 75) gives 0xff06404b. A grab that is shifted by even one pixel
    // therefore shows up.
    return 0xff000000 | static_cast<std::uint32_t>(x) << 12 | static_cast<std::uint32_t>(y);
}

// Entry i is {i, i, 255 - i}, for example {3, 3, 252}, so no two entries are alike. A shorter ramp
// equals the start of a longer one, which lets the depth tests compare a cut-down palette. The
// count must stay within 256, or the levels repeat.
std::vector<platform::Rgb> greyRamp(int count) {
    std::vector<platform::Rgb> entries;
    for (int i = 0; i < count; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        entries.push_back({level, level, static_cast<std::uint8_t>(255 - level)});
    }
    return entries;
}

class BitmapEngineTest : public ::testing::Test {
  protected:
    BitmapEngineTest() {
        desktop.screen.setSize(kScreenWidth, kScreenHeight);
        desktop.screen.paint(pattern);
    }
    // The last record is released first because the copy test leaves its bitmap there. The members
    // outlive this body, so the fake screen can still be asked what is left.
    ~BitmapEngineTest() override {
        engine.ReleaseBmp(engine.lastCaptureRecord());
        EXPECT_TRUE(desktop.screen.liveBitmaps().empty()) << "a bitmap leaked";
        EXPECT_TRUE(desktop.screen.livePalettes().empty()) << "a palette leaked";
    }

    // Must stay declared before the engine, whose initialiser uses it: members are built in the
    // order of their declaration.
    fake::FakeDesktop desktop;
    BitmapEngine engine{desktop, "grabbit"};
};

// The asked-for rectangle is given as left, top, right, bottom, but the expected grab as left,
// top, width, height. The name becomes part of the test's name, so it must be unique and hold only
// letters and digits.
struct AreaCase {
    const char* name;
    CaptureRect rect;
    platform::PixelRect grabbed;
};

class CaptureAreaTest : public BitmapEngineTest, public ::testing::WithParamInterface<AreaCase> {};

// Width is the distance between left and right whichever is larger, and the full screen width when
// they are equal; height follows the same rule. Left 300 and right 100 give a grab from 300 that
// is 200 wide, not one that starts at 100.
TEST_P(CaptureAreaTest, GrabsFromLeftTopWithTheWidthAndHeightRules) {
    const AreaCase& c = GetParam();
    BitmapRecord record;
    engine.CaptureBmp(c.rect, record);
    ASSERT_EQ(desktop.screen.grabs().size(), 1u);
    EXPECT_EQ(desktop.screen.grabs()[0], c.grabbed);
    const platform::Picture picture = desktop.screen.bitmapPicture(record.bitmap);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, c.grabbed.width);
    ASSERT_EQ(picture->height, c.grabbed.height);
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            // Widened before adding: with left at INT_MAX - 10, a column past the tenth would
            // overflow an int. The casts back to int below happen only for points on the screen.
            const long long sx = static_cast<long long>(c.grabbed.left) + x;
            const long long sy = static_cast<long long>(c.grabbed.top) + y;
            const bool onScreen = sx >= 0 && sy >= 0 && sx < kScreenWidth && sy < kScreenHeight;
            ASSERT_EQ(picture->pixel(x, y),
                      onScreen ? pattern(static_cast<int>(sx), static_cast<int>(sy)) : kBlack)
                << "at " << x << "," << y;
        }
    }
    engine.ReleaseBmp(record);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, CaptureAreaTest,
    ::testing::Values(
        AreaCase{"Defaults", {100, 75, 200, 175}, {100, 75, 100, 100}},
        AreaCase{"RightEqualsLeftTakesTheScreenWidth", {100, 75, 100, 175}, {100, 75, 1024, 100}},
        AreaCase{"BottomEqualsTopTakesTheScreenHeight", {100, 75, 200, 75}, {100, 75, 100, 768}},
        AreaCase{"RightBeforeLeftStillStartsAtLeft", {300, 75, 100, 175}, {300, 75, 200, 100}},
        AreaCase{"BottomAboveTopStillStartsAtTop", {100, 300, 200, 250}, {100, 300, 100, 50}},
        AreaCase{"PastTheRightAndBottomEdges", {1000, 700, 1100, 800}, {1000, 700, 100, 100}},
        AreaCase{"BeforeTheLeftAndTopEdges", {-50, -20, 50, 80}, {-50, -20, 100, 100}},
        AreaCase{"WhollyOffTheScreen", {2000, 2000, 2010, 2005}, {2000, 2000, 10, 5}},
        AreaCase{"PastTheEndOfTheCoordinateRange",
                 {INT_MAX - 10, 0, INT_MAX - 110, 10},
                 {INT_MAX - 10, 0, 100, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine has no resize window until the first capture makes one. The caller's record and the
// engine's last record then point to that same window.
TEST_F(BitmapEngineTest, TheRecordAndTheLastRecordGetTheHiddenResizeWindow) {
    EXPECT_EQ(engine.resizeWindow(), nullptr);
    BitmapRecord record;
    engine.CaptureBmp({}, record);
    const capture::ResizeWindow* resize = engine.resizeWindow();
    ASSERT_NE(resize, nullptr);
    EXPECT_EQ(record.window, resize);
    EXPECT_EQ(engine.lastCaptureRecord().window, resize);
    EXPECT_EQ(resize->caption(), "Form1");
    EXPECT_EQ(resize->rect().width, 2355);
    EXPECT_EQ(resize->rect().height, 900);
    EXPECT_FALSE(resize->visible());
    engine.ReleaseBmp(record);
}

// The colours follow from bits times planes: 1 bit on 4 planes is 4 bits, hence 16 colours. Zero
// means that no palette is expected.
struct DepthCase {
    int bitsPerPixel;
    int planes;
    int colours;
};

class ScreenDepthTest : public BitmapEngineTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(ScreenDepthTest, ScreensOfEightBitsOrFewerGiveTheSystemPalette) {
    const DepthCase& c = GetParam();
    // The screen gets 256 entries at every depth, so the smaller cases prove that the engine takes
    // only as many as the depth can show.
    desktop.screen.setDepth(c.bitsPerPixel, c.planes, greyRamp(256));
    BitmapRecord record;
    engine.CaptureBmp({}, record);
    if (c.colours == 0) {
        EXPECT_EQ(record.palette, 0u);
    } else {
        EXPECT_EQ(desktop.screen.paletteEntries(record.palette), greyRamp(c.colours));
    }
    // No release follows, yet the fixture's destructor expects nothing live: the hand-over ends
    // the record's ownership. For the deep screens the expected ramp is empty, so the clipboard
    // must hold no palette entries.
    engine.Bmp2Clip(record);
    EXPECT_EQ(desktop.clipboard.paletteNow(), greyRamp(c.colours));
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenDepthTest,
                         ::testing::Values(DepthCase{8, 1, 256}, DepthCase{4, 1, 16},
                                           DepthCase{1, 4, 16}, DepthCase{1, 1, 2},
                                           DepthCase{16, 1, 0}, DepthCase{24, 1, 0}));

TEST_F(BitmapEngineTest, ReleaseAfterTheHandOverLeavesTheClipboardPictureIntact) {
    desktop.screen.setDepth(8, 1, greyRamp(256));
    BitmapRecord record;
    engine.CaptureBmp({}, record);
    // Fetched while the handle is still the record's, since the release below sets it to zero.
    const platform::Picture grabbed = desktop.screen.bitmapPicture(record.bitmap);
    engine.Bmp2Clip(record);
    engine.ReleaseBmp(record);
    EXPECT_EQ(record.bitmap, 0u);
    EXPECT_EQ(record.palette, 0u);
    EXPECT_EQ(desktop.clipboard.pictureNow(), grabbed);
    EXPECT_EQ(desktop.clipboard.paletteNow(), greyRamp(256));
}

TEST_F(BitmapEngineTest, ReleaseFreesWhatTheRecordStillOwnsAndKeepsTheWindow) {
    desktop.screen.setDepth(8, 1, greyRamp(256));
    BitmapRecord record;
    BitmapRecord empty;
    engine.CaptureBmp({}, record);
    // Releasing a record that never captured must not touch the objects of another one.
    engine.ReleaseBmp(empty);
    EXPECT_EQ(desktop.screen.liveBitmaps(), std::vector<platform::BitmapHandle>{record.bitmap});
    EXPECT_EQ(desktop.screen.livePalettes(), std::vector<platform::PaletteHandle>{record.palette});
    engine.ReleaseBmp(record);
    EXPECT_TRUE(desktop.screen.liveBitmaps().empty());
    EXPECT_TRUE(desktop.screen.livePalettes().empty());
    EXPECT_EQ(record.window, engine.resizeWindow());
}

TEST_F(BitmapEngineTest, ASecondCaptureIntoTheRecordDestroysTheFirstBitmap) {
    desktop.screen.setDepth(8, 1, greyRamp(256));
    BitmapRecord record;
    engine.CaptureBmp({}, record);
    const platform::BitmapHandle first = record.bitmap;
    // The record is reused without a release, so the capture itself has to free the old bitmap and
    // palette. The live lists below would otherwise hold two entries each.
    engine.CaptureBmp({0, 0, 10, 10}, record);
    EXPECT_NE(record.bitmap, first);
    EXPECT_EQ(desktop.screen.liveBitmaps(), std::vector<platform::BitmapHandle>{record.bitmap});
    EXPECT_EQ(desktop.screen.livePalettes(), std::vector<platform::PaletteHandle>{record.palette});
    engine.ReleaseBmp(record);
}

TEST_F(BitmapEngineTest, CopyMovesTheObjectsWithoutDestroyingAny) {
    BitmapRecord source;
    engine.CaptureBmp({}, source);
    // Both records now hold the same handles, so only one of them may be released. The destructor
    // does that through the last record, which is why the source is not released here.
    BitmapEngine::CopyBmp(source, engine.lastCaptureRecord());
    EXPECT_EQ(engine.lastCaptureRecord().bitmap, source.bitmap);
    EXPECT_EQ(engine.lastCaptureRecord().palette, source.palette);
    EXPECT_EQ(engine.lastCaptureRecord().window, source.window);
    EXPECT_TRUE(desktop.screen.bitmapPicture(source.bitmap));
}

TEST_F(BitmapEngineTest, AClipboardThatCannotBeTakenIsReportedAndChangesNothing) {
    desktop.clipboard.copyText("held by another program");
    BitmapRecord record;
    engine.CaptureBmp({}, record);
    // Comes after the text is put on the clipboard, so that the refusal meets the engine's
    // attempt. The failed hand-over leaves the bitmap with the record, which still has to release
    // it.
    desktop.clipboard.refuse(1);
    desktop.dialogs.expectMessage("BITMAP.BAS_Bmp2Clip - Could not open clipboard!!!");
    engine.Bmp2Clip(record);
    ASSERT_EQ(desktop.dialogs.messages().size(), 1u);
    EXPECT_EQ(desktop.dialogs.messages()[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(desktop.dialogs.messages()[0].title, "grabbit");
    EXPECT_EQ(desktop.clipboard.textNow(), "held by another program");
    EXPECT_FALSE(desktop.clipboard.pictureNow());
    EXPECT_EQ(desktop.screen.liveBitmaps(), std::vector<platform::BitmapHandle>{record.bitmap});
    engine.ReleaseBmp(record);
}

TEST_F(BitmapEngineTest, AnAreaNoBitmapCanHoldFailsTheCapture) {
    // The first width is 4294967295, beyond an int. In the second area both sides fit an int, but
    // the picture would need ten thousand million pixels.
    for (const CaptureRect rect :
         {CaptureRect{INT_MIN, 0, INT_MAX, 10}, CaptureRect{0, 0, 100000, 100000}}) {
        desktop.dialogs.expectMessage("BITMAP.BAS_CaptureBmp - Capture Bitmap Failed!!!");
        BitmapRecord record;
        engine.CaptureBmp(rect, record);
        EXPECT_EQ(record.bitmap, 0u);
        EXPECT_EQ(record.window, nullptr);
        desktop.clipboard.copyText("kept");
        // A record without a bitmap must leave the clipboard alone rather than empty it.
        engine.Bmp2Clip(record);
        EXPECT_EQ(desktop.clipboard.textNow(), "kept");
    }
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

}  // namespace
