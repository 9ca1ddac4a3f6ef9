#pragma once

#include <string>

#include "capture/capture_state.h"
#include "capture/main_window.h"
#include "common/identity.h"
#include "platform/desktop.h"
#include "platform/program_files.h"

namespace capture {

// What every feature of the capture program works with: the desktop, who the program is and
// where its files lie, the main window, the shared state, and the message boxes in the program's
// own voice.
class CaptureContext {
  public:
    CaptureContext(platform::Desktop& desktop, MainWindow& main);
    CaptureContext(const CaptureContext&) = delete;
    CaptureContext& operator=(const CaptureContext&) = delete;

    platform::Desktop& desktop() const { return desktop_; }
    MainWindow& mainWindow() const { return main_; }
    CaptureState& state() { return state_; }
    const CaptureState& state() const { return state_; }

    const common::AppIdentity& identity() const { return identity_; }
    const common::ProgramPaths& paths() const { return paths_; }
    // Set once at start-up, before any file is read.
    void setIdentity(common::AppIdentity identity, common::ProgramPaths paths);

    // True once the closing steps have begun, and after the program ended: code that comes back
    // from a wait, a box, a dialog or an activation stops there and touches no window again.
    bool ending() const;
    // Waits while events keep flowing; false when the program began to end meanwhile.
    [[nodiscard]] bool wait(double seconds);

    // A box with the program's title.
    platform::Answer message(const std::string& text, platform::Buttons buttons,
                             platform::Icon icon = platform::Icon::None);
    // Boxes that give no title of their own carry the application title.
    void untitledMessage(const std::string& text);

    // Writes a settings or path file beside the program. A folder that cannot be written is
    // reported once; the program goes on with what it has.
    void storeFile(const std::string& path, const std::string& content) {
        files_.store(path, content);
    }
    // Stores the names of the capture files and the options of the main window in GRABBIT.INI.
    void SaveCaptureSettings();

  private:
    platform::Desktop& desktop_;
    MainWindow& main_;
    CaptureState state_;
    common::AppIdentity identity_;
    common::ProgramPaths paths_;
    platform::ProgramFiles files_;
};

}  // namespace capture
