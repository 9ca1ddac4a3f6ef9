/*
 * Drives the two windows that show the last capture, one for text and one for bitmaps, through the
 * main window's menu, and checks what they show and how they give way again. Opening a viewer
 * minimizes the main window; a double click, Esc or the close box brings it back. A double click
 * or Esc hides the viewer, while the close box unloads it, so a pointer or reference to it must be
 * fetched again afterwards. Content comes from the fake clipboard, which a test fills before it
 * opens the viewer.
 */
#include <gtest/gtest.h>

#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

using platform::WindowState;

class LastCaptureViewersTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        start(false);
        control("Check4").setValue(0);
    }
    capture::MainWindow& main() const { return program->mainWindow(); }
};

TEST_F(LastCaptureViewersTest, TheTextViewerShowsTheBufferAndForgetsEdits) {
    main().menu("ViewLCT").click();
    capture::Grab4Window* viewer = program->viewers().grab4();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->text().text(), "");
    EXPECT_EQ(viewer->caption(), program->context().identity().title);
    EXPECT_TRUE(viewer->visible());
    EXPECT_EQ(main().windowState(), WindowState::Minimized);
    viewer->text().userEdited("typed by the user");
    viewer->text().doubleClick();
    EXPECT_FALSE(viewer->visible());
    EXPECT_EQ(main().windowState(), WindowState::Normal);

    desktop.clipboard.copyText("captured");
    main().menu("ViewLCT").click();
    // The double click hid the viewer without unloading it, so the same object returns. Its text
    // is read from the clipboard again, which drops the typed words, and a line end is added after
    // it; the empty clipboard above gave an empty text without one.
    EXPECT_EQ(program->viewers().grab4(), viewer);
    EXPECT_EQ(viewer->text().text(), "captured\r\n");
    // The close box unloads the viewer; the next opening makes a new one from the buffer.
    const std::size_t live = desktop.windows.liveForms();
    viewer->closeRequested(platform::CloseReason::User);
    EXPECT_EQ(program->viewers().grab4(), nullptr);
    EXPECT_EQ(desktop.windows.liveForms(), live - 1);
    EXPECT_EQ(main().windowState(), WindowState::Normal);
    main().menu("ViewLCT").click();
    ASSERT_NE(program->viewers().grab4(), nullptr);
    EXPECT_EQ(program->viewers().grab4()->text().text(), "captured\r\n");
    EXPECT_EQ(program->viewers().grab4()->caption(), program->context().identity().title);
}

TEST_F(LastCaptureViewersTest, TheTextBoxFillsTheResizedWindow) {
    main().menu("ViewLCT").click();
    capture::Grab4Window& viewer = *program->viewers().grab4();
    viewer.setRect({0, 0, 9000, 6000});
    viewer.clientResized(8900, 5500);
    // The box takes the window's outer size, 9000 x 6000, and not the client size of 8900 x 5500
    // that the resize reported.
    EXPECT_EQ(viewer.text().rect(), (platform::RectTwips{0, 0, 9000, 6000}));
}

TEST_F(LastCaptureViewersTest, TheBitmapViewerBeforeAnyCaptureShowsTheDesignLabel) {
    main().menu("ViewLCB").click();
    capture::Grab2Window& viewer = program->viewers().grab2();
    EXPECT_TRUE(viewer.visible());
    EXPECT_EQ(viewer.dateLabel().caption(), "Label1");
    EXPECT_EQ(viewer.picture().picture(), nullptr);
    EXPECT_EQ(main().windowState(), WindowState::Minimized);
    viewer.doubleClick();
    EXPECT_FALSE(viewer.visible());
    EXPECT_TRUE(main().visible());
    EXPECT_EQ(main().windowState(), WindowState::Normal);
}

TEST_F(LastCaptureViewersTest, ThePictureIsCentredAndBigOnesAreCutOnAllSides) {
    desktop.screen.setSize(100, 80);
    desktop.clipboard.copyPicture(fake::patternPicture(160, 100));
    main().menu("ViewLCB").click();
    capture::Grab2Window& viewer = program->viewers().grab2();
    // On a 100 x 80 screen a 160 x 100 picture starts at (100 - 160) / 2 = -30 and (80 - 100) / 2
    // = -10 pixels, at 15 twips a pixel.
    EXPECT_EQ(viewer.picture().rect(),
              (platform::RectTwips{-30 * 15, -10 * 15, 160 * 15, 100 * 15}));
    viewer.picture().doubleClick();
    EXPECT_FALSE(viewer.visible());
    EXPECT_EQ(main().windowState(), WindowState::Normal);
}

TEST_F(LastCaptureViewersTest, EscAndClosingReturnToTheMainWindow) {
    capture::Grab2Window& viewer = program->viewers().grab2();
    main().menu("ViewLCB").click();
    viewer.keyDown(platform::key::kEscape, 0);
    EXPECT_FALSE(viewer.visible());
    EXPECT_EQ(main().windowState(), WindowState::Normal);
    main().menu("ViewLCB").click();
    // Hidden first, so that the visible main window at the end can only come from closing the
    // viewer.
    main().hide();
    viewer.closeRequested(platform::CloseReason::User);
    EXPECT_EQ(desktop.windows.findForm("GRAB2"), nullptr);
    EXPECT_TRUE(main().visible());
}

TEST_F(LastCaptureViewersTest, EscLeavesTheTextViewerAndOtherKeysGoToTheText) {
    main().menu("ViewLCT").click();
    capture::Grab4Window& viewer = *program->viewers().grab4();
    EXPECT_FALSE(viewer.keyDown('A', 0)) << "a typed key did not reach the text";
    viewer.keyDown(platform::key::kEscape, 0);
    EXPECT_FALSE(viewer.visible());
    EXPECT_EQ(main().windowState(), WindowState::Normal);
    EXPECT_TRUE(main().visible());
    // Nothing else came up: no interval box, no continuous capture.
    EXPECT_FALSE(main().timer("Timer3").enabled());
    EXPECT_TRUE(desktop.dialogs.inputs().empty());
}

TEST_F(LastCaptureViewersTest, AClosedBitmapViewerComesBackWithTheLastPictureAndLabel) {
    desktop.clock.setDateText("23/12/2026 08:15:00");
    desktop.clipboard.copyPicture(fake::patternPicture(4, 3));
    // The picture and the date text were set while this viewer could still take them; the one
    // opened below is a new form, so both must come from something that outlives the closed one.
    program->viewers().grab2().closeRequested(platform::CloseReason::User);
    main().menu("ViewLCB").click();
    capture::Grab2Window& viewer = program->viewers().grab2();
    EXPECT_TRUE(viewer.visible());
    EXPECT_EQ(viewer.picture().picture(), desktop.clipboard.pictureNow());
    EXPECT_EQ(viewer.dateLabel().caption(), "23/12/2026 08:15:00");
    EXPECT_TRUE(viewer.dateLabel().visible());
}

TEST_F(LastCaptureViewersTest, TheHideTimerHidesTheViewer) {
    capture::Grab2Window& viewer = program->viewers().grab2();
    viewer.show();
    viewer.hideTimer().setEnabled(true);
    desktop.clock.advance(9.9);
    EXPECT_TRUE(viewer.visible());
    // The clock now stands 10.1 seconds after the timer was enabled, so the tick must fall between
    // 9.9 and 10.1.
    desktop.clock.advance(0.2);
    EXPECT_FALSE(viewer.visible());
}

}  // namespace
