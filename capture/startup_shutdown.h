#pragma once

#include "capture/capture_settings.h"
#include "platform/form.h"

namespace capture {

class BitmapEngine;
class CaptureContext;
class CaptureTrigger;
class LastCaptureViewers;
class OptionsPanel;

// Start-up and shut-down of the capture program: the single-instance rule, the online-help
// flag, the settings file, the closing steps, Exit, and the closing of every window.
class StartupShutdown {
  public:
    StartupShutdown(CaptureContext& context, BitmapEngine& bitmaps, CaptureTrigger& trigger,
                    LastCaptureViewers& viewers, OptionsPanel& optionsPanel);

    // False when another instance runs already, and this one must end without a trace.
    bool start();

    void LoadCaptureSettings();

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

    CaptureContext& context_;
    BitmapEngine& bitmaps_;
    CaptureTrigger& trigger_;
    LastCaptureViewers& viewers_;
    OptionsPanel& optionsPanel_;
    bool started_ = false;
    bool shutdownPending_ = false;
};

}  // namespace capture
