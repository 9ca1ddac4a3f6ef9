#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/fake_desktop.h"
#include "tests/support/temp_folder.h"
#include "viewer/viewer_program.h"

namespace fake {

// A viewer in a fresh program folder on the fake desktop; a maximised window gets the whole
// 1024 x 768 screen.
class ViewerFixture : public ::testing::Test {
  protected:
    ViewerFixture() { desktop.session.setExecutableFolder(folder.path() + "/"); }

    // The program made, its handlers wired, not started yet.
    void make() {
        program.reset();
        program = std::make_unique<viewer::ViewerProgram>(desktop);
    }
    void start() {
        make();
        program->start();
    }

    // A picture of the given pixel size, registered under a file of the folder that exists too.
    std::string addPicture(const std::string& name, int width, int height) {
        folder.write(name, "picture");
        const std::string path = folder.file(name);
        desktop.files.registerPicture(
            path, platform::makePicture(width, height,
                                        std::vector<std::uint32_t>(
                                            static_cast<std::size_t>(width * height), 0xff000000u),
                                        15));
        return path;
    }

    viewer::BrowserWindow& browser() const { return program->context().browser(); }
    viewer::ViewerState& state() const { return program->context().state(); }
    viewer::ShowWindow* showWindow() const { return program->context().showWindow().get(); }
    viewer::SetupDialog* setupDialog() const { return program->context().setupDialog().get(); }
    platform::AboutBox* aboutBox() const { return program->context().aboutBox().get(); }

    // Selects a file of the file list by name and presses the mouse on the list.
    void pick(const std::string& name) {
        platform::Control& files = browser().fileList();
        const auto& entries = files.entries();
        const auto it = std::find(entries.begin(), entries.end(), name);
        ASSERT_NE(it, entries.end()) << name;
        files.userSelected(static_cast<int>(it - entries.begin()));
        files.mouseDown({platform::button::kLeft});
        files.mouseUp({platform::button::kLeft});
    }

    TempFolder folder;
    FakeDesktop desktop;
    std::unique_ptr<viewer::ViewerProgram> program;
};

}  // namespace fake
