#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "capture/capture_program.h"
#include "capture/startup_help.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/temp_folder.h"

namespace fake {

// A capture program in a fresh program folder on the fake desktop.
class CaptureFixture : public ::testing::Test {
  protected:
    CaptureFixture() { desktop.session.setExecutableFolder(folder.path() + "/"); }

    // Starts the program; with online help on, the five start-up boxes are answered.
    void start(bool expectHelp = true) {
        if (expectHelp) {
            for (const auto& text : capture::startupHelpTexts())
                desktop.dialogs.expectMessage(text);
        }
        program = std::make_unique<capture::CaptureProgram>(desktop);
        ASSERT_TRUE(program->start());
    }

    // Writes GRABBIT.sys so that no help boxes come up at start.
    void helpOff() { folder.write("GRABBIT.sys", "0\r\n"); }

    platform::Control& control(const std::string& name) const {
        return program->mainWindow().control(name);
    }

    TempFolder folder;
    FakeDesktop desktop;
    std::unique_ptr<capture::CaptureProgram> program;
};

}  // namespace fake
