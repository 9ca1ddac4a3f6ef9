#pragma once

#include "capture/capture_settings.h"
#include "platform/form.h"

namespace capture {

class CaptureContext;
class CaptureProgram;

// Start-up and shut-down of the capture program: the single-instance rule, the online-help
// flag, the settings file, the closing steps, Exit, and the closing of every window.
class StartupShutdown {
  public:
    explicit StartupShutdown(CaptureProgram& root);

    // False when another instance runs already, and this one must end without a trace.
    bool start();

    void LoadCaptureSettings();
    void SaveCaptureSettings();

    // Runs whenever the main window closes; it cannot be cancelled and runs once.
    void closing(platform::CloseReason reason);
    // The Exit command: asks first.
    void exitCommand();
    // Closes every window of the program, the main window last, and ends the program.
    void CloseAllWindows();

  private:
    // The platform shuts the program down: the closing steps, once start-up has finished.
    void platformShutdown();
    void readHelpFlag();
    void writeHelpFlag();
    void applySettingValues(const CaptureSettings& settings);

    CaptureProgram& root_;
    CaptureContext& context_;
    bool started_ = false;
    bool shutdownPending_ = false;
};

}  // namespace capture
