/*
 * Drives the main window's about command and viewer button and checks the windows, processes and
 * messages that result. Time passes only on the fake clock, so timer ticks and waits can be
 * checked exactly.
 */
#include <gtest/gtest.h>

#include "tests/support/capture_fixture.h"

namespace {

class CaptureAboutViewerTest : public fake::CaptureFixture {};

TEST_F(CaptureAboutViewerTest, TheAboutBoxClosesOnTheFirstTickOnly) {
    helpOff();
    start(false);
    program->mainWindow().menu("HelpAbout").click();
    platform::AboutBox* about = program->optionsPanel().aboutBox();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->visible());
    EXPECT_EQ(about->control("Lbl_IconWorks").caption(), "GRABBIT W95 and NT");
    EXPECT_EQ(about->control("Lbl_Version").caption(), " Ver. 9.00");
    // The tick that falls within this time closes the box and switches Timer2 off. Opening the box
    // again does not switch it back on, so the second one is still up after ten seconds.
    desktop.clock.advance(3.1);
    EXPECT_EQ(program->optionsPanel().aboutBox(), nullptr);
    EXPECT_EQ(desktop.windows.findForm("AboutBox"), nullptr);
    EXPECT_FALSE(program->mainWindow().timer("Timer2").enabled());

    program->mainWindow().menu("HelpAbout").click();
    desktop.clock.advance(10);
    ASSERT_TRUE(program->optionsPanel().aboutBox());
    EXPECT_TRUE(program->optionsPanel().aboutBox()->visible());
}

TEST_F(CaptureAboutViewerTest, TheAboutBoxGoesByItsOkButtonOrItsCloseBox) {
    helpOff();
    start(false);
    // A null box pointer alone would not show that the form was destroyed, so the number of live
    // forms is compared with this starting count.
    const std::size_t before = desktop.windows.liveForms();
    for (const bool byButton : {true, false}) {
        program->mainWindow().menu("HelpAbout").click();
        platform::AboutBox& about = *program->optionsPanel().aboutBox();
        if (byButton) {
            about.control("Cmd_OK").click();
        } else {
            about.closeRequested(platform::CloseReason::User);
        }
        EXPECT_EQ(program->optionsPanel().aboutBox(), nullptr);
        EXPECT_EQ(desktop.windows.liveForms(), before) << "the about box outlived its handler";
    }
    // Opening it again while it is up replaces it.
    program->mainWindow().menu("HelpAbout").click();
    program->mainWindow().menu("HelpAbout").click();
    EXPECT_EQ(desktop.windows.liveForms(), before + 1);
}

TEST_F(CaptureAboutViewerTest, TheViewerStartsFromTheProgramFolder) {
    helpOff();
    start(false);
    // The quotes are part of the command line, and the program is registered under exactly this
    // text. The message about a missing viewer names the path without them.
    const std::string viewer = "\"" + folder.path() + "/lumora\"";
    desktop.processes.addProgram(viewer);
    const double before = desktop.clock.now();
    control("Command2").click();
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{viewer});
    EXPECT_EQ(desktop.processes.activeProgram(), viewer);
    // The click itself spends half a second of the fake clock before it returns.
    EXPECT_DOUBLE_EQ(desktop.clock.now() - before, 0.5);
}

TEST_F(CaptureAboutViewerTest, AMissingViewerIsReportedAndTheProgramGoesOn) {
    helpOff();
    start(false);
    desktop.dialogs.expectMessage("The viewer " + folder.path() + "/lumora cannot be started.");
    control("Command2").click();
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(desktop.processes.activeProgram(), "");
    EXPECT_TRUE(program->mainWindow().visible());
}

}  // namespace
