#include <gtest/gtest.h>

#include "tests/support/bmp_reader.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

class PredefinedCaptureTest : public fake::CaptureFixture {
  protected:
    // The screen is painted before the program starts, so every grab finds the known pattern.
    // Pixels can then be checked by computing the pattern at their screen position.
    void SetUp() override {
        helpOff();
        desktop.screen.paint(fake::screenPattern);
        start(false);
        control("Option6").setValue(1);
    }
    void TearDown() override {
        // Closing releases the last record: nothing the program took is left behind.
        desktop.dialogs.expectMessage("Grabbit will no longer send output to the printer or file.");
        // The expected message is queued before this call because closing is what brings it up.
        // The answers check further down then fails if the message never appeared.
        program->mainWindow().closeRequested(platform::CloseReason::User);
        EXPECT_TRUE(desktop.screen.liveBitmaps().empty()) << "a bitmap leaked";
        EXPECT_TRUE(desktop.screen.livePalettes().empty()) << "a palette leaked";
        EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    }
};

TEST_F(PredefinedCaptureTest, AClipboardChangePutsTheAreaOnTheClipboardAndWaitsASecond) {
    desktop.clipboard.copyText("copied text");
    ASSERT_EQ(desktop.screen.grabs(), (std::vector<platform::PixelRect>{{100, 75, 100, 100}}));
    const platform::Picture picture = desktop.clipboard.pictureNow();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 100);
    EXPECT_EQ(picture->height, 100);
    EXPECT_EQ(picture->pixel(0, 0), fake::screenPattern(100, 75));
    // The far corner shows that neither size nor offset is off by one: 100 + 99 = 199 across and
    // 75 + 99 = 174 down.
    EXPECT_EQ(picture->pixel(99, 99), fake::screenPattern(199, 174));
    EXPECT_DOUBLE_EQ(desktop.clock.now(), 1.0);
    // The copied text was read before the grab: it reaches the text file, and stays pasteable
    // beside the area.
    EXPECT_EQ(desktop.clipboard.textNow(), "copied text");
    EXPECT_EQ(folder.read("screen.TXT"), "\r\n22/12/2026 10:00:00\r\ncopied text\r\n");
    EXPECT_EQ(program->captureTrigger().lastText(), "copied text");
    // The image step saves the grabbed area as the first picture of the series.
    const auto saved = fake::readBmp24(folder.file("screen1.BMP"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pixels, picture->pixels);
    EXPECT_EQ(program->bitmaps().lastCaptureRecord().window, program->bitmaps().resizeWindow());
}

TEST_F(PredefinedCaptureTest, TheTypedAreaIsWhatIsGrabbed) {
    program->mainWindow().menu("DefineATC").click();
    capture::DefinesizeWindow& window = *program->optionsPanel().definesize();
    window.control("Text2").userEdited("300");
    window.control("Text3").userEdited("100");
    window.control("Command1").click();
    desktop.clipboard.copyPicture(platform::makePicture(1, 1, {0xffffffff}, 15));
    // Against the 100, 75, 100, 100 of the untouched area, the first and third values have changed
    // while 75 and the last 100 stay.
    ASSERT_EQ(desktop.screen.grabs(), (std::vector<platform::PixelRect>{{300, 75, 200, 100}}));
    EXPECT_EQ(desktop.clipboard.pictureNow()->pixel(0, 0), fake::screenPattern(300, 75));
}

TEST_F(PredefinedCaptureTest, EachOutsideChangeGrabsOnceAndTheLastRecordOwnsNothingStale) {
    desktop.screen.setDepth(8, 1, std::vector<platform::Rgb>(256, common::kBlue));
    desktop.clipboard.copyText("one");
    desktop.clipboard.copyText("two");
    // Two copies give exactly two grabs, so the pictures the program itself puts on the clipboard
    // do not set off further rounds. At one second a round the clock reaches 2.0.
    EXPECT_EQ(desktop.screen.grabs().size(), 2u);
    EXPECT_DOUBLE_EQ(desktop.clock.now(), 2.0);
    // Both went to the clipboard, which owns them; the program owns nothing.
    EXPECT_TRUE(desktop.screen.liveBitmaps().empty());
    EXPECT_EQ(desktop.clipboard.paletteNow().size(), 256u);
}

TEST_F(PredefinedCaptureTest, AChangeDuringTheWaitIsCapturedAfterIt) {
    // Another program copies while the handler waits: one more round follows, not a nested one.
    bool copiedDuringWait = false;
    program->mainWindow().addTimer("Copier", 500, true).onTick.connect([&] {
        if (copiedDuringWait)
            return;
        copiedDuringWait = true;
        EXPECT_EQ(desktop.screen.grabs().size(), 1u);
        desktop.clipboard.copyText("during the wait");
        EXPECT_EQ(desktop.screen.grabs().size(), 1u) << "a nested capture started";
    });
    desktop.clipboard.copyText("first");
    EXPECT_TRUE(copiedDuringWait);
    EXPECT_EQ(desktop.screen.grabs().size(), 2u);
    EXPECT_DOUBLE_EQ(desktop.clock.now(), 2.0);
}

TEST_F(PredefinedCaptureTest, WhenTheClipboardCannotBeTakenTheOutsideContentIsCaptured) {
    desktop.clipboard.refuse(1);
    desktop.dialogs.expectMessage("BITMAP.BAS_Bmp2Clip - Could not open clipboard!!!");
    desktop.clipboard.copyText("still here");
    EXPECT_EQ(folder.read("screen.TXT"), "\r\n22/12/2026 10:00:00\r\nstill here\r\n");
    // The last record keeps its bitmap until the next capture or closing releases it.
    EXPECT_EQ(desktop.screen.liveBitmaps().size(), 1u);
    // This capture succeeds: the bitmap kept from the refused round is released and the new one
    // passes to the clipboard, so none is left alive.
    desktop.clipboard.copyText("next");
    EXPECT_TRUE(desktop.screen.liveBitmaps().empty());
}

TEST(FullScreenModeTest, TheClipboardPictureIsTakenAsItIs) {
    fake::TempFolder folder;
    fake::FakeDesktop desktop;
    desktop.session.setExecutableFolder(folder.path() + "/");
    folder.write("GRABBIT.sys", "0\r\n");
    // The program is built on the desktop and the folder, so it is declared after them and
    // destroyed before them.
    capture::CaptureProgram program(desktop);
    ASSERT_TRUE(program.start());
    desktop.clipboard.copyPicture(platform::makePicture(1, 1, {0xffffffff}, 15));
    EXPECT_TRUE(desktop.screen.grabs().empty());
}

}  // namespace

// The copied picture is 1 pixel wide and the one found afterwards is 100, so the area has replaced
// it. Without copied text no text file is created.
TEST_F(PredefinedCaptureTest, APictureCopiedByAnotherProgramLeavesOnlyTheArea) {
    desktop.clipboard.copyPicture(platform::makePicture(1, 1, {0xffffffff}, 15));
    EXPECT_FALSE(desktop.clipboard.textNow());
    EXPECT_EQ(desktop.clipboard.pictureNow()->width, 100);
    EXPECT_FALSE(folder.exists("screen.TXT"));
}
