#include <gtest/gtest.h>

#include "tests/support/capture_fixture.h"

namespace {

class CaptureAboutViewerTest : public fake::CaptureFixture {};

TEST_F(CaptureAboutViewerTest, TheAboutBoxClosesOnTheFirstTickOnly) {
    helpOff();
    start(false);
    program->mainWindow().menu("HelpAbout").click();
    platform::AboutBox* about = program->aboutBox();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->visible());
    EXPECT_EQ(about->control("Lbl_IconWorks").caption(), "GRABBIT W95 and NT");
    EXPECT_EQ(about->control("Lbl_Version").caption(), " Ver. 9.00");
    desktop.clock.advance(3.1);
    EXPECT_FALSE(program->aboutBox()->visible());
    EXPECT_FALSE(program->mainWindow().timer("Timer2").enabled());

    program->mainWindow().menu("HelpAbout").click();
    desktop.clock.advance(10);
    EXPECT_TRUE(program->aboutBox()->visible());
    program->aboutBox()->control("Cmd_OK").click();
    EXPECT_FALSE(program->aboutBox()->visible());
}

TEST_F(CaptureAboutViewerTest, TheViewerStartsFromTheProgramFolder) {
    helpOff();
    start(false);
    const std::string viewer = "\"" + folder.path() + "/lumora\"";
    desktop.processes.addProgram(viewer);
    const double before = desktop.clock.now();
    control("Command2").click();
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{viewer});
    EXPECT_EQ(desktop.processes.activeProgram(), viewer);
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
