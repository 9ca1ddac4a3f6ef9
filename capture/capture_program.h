#pragma once

#include "capture/bitmap_engine.h"
#include "capture/capture_context.h"
#include "capture/capture_deletion.h"
#include "capture/capture_trigger.h"
#include "capture/continuous_capture.h"
#include "capture/graphic_program.h"
#include "capture/image_output.h"
#include "capture/last_capture_viewers.h"
#include "capture/main_window.h"
#include "capture/name_dialogs.h"
#include "capture/options_panel.h"
#include "capture/startup_shutdown.h"
#include "capture/word_processor.h"
#include "platform/desktop.h"

namespace capture {

// The capture program on one desktop: its main window, which lives as long as the program, the
// shared context, the bitmap engine, and one feature per part of the program. The root makes
// each feature with the few others it calls, and says which feature handles which event of the
// main window; it does no work of its own.
class CaptureProgram {
  public:
    explicit CaptureProgram(platform::Desktop& desktop);
    CaptureProgram(const CaptureProgram&) = delete;
    CaptureProgram& operator=(const CaptureProgram&) = delete;

    // Start-up; false when another instance runs already, and this one must end without a trace.
    bool start() { return startup_.start(); }

    MainWindow& mainWindow() { return main_; }
    CaptureContext& context() { return context_; }
    CaptureState& state() { return context_.state(); }
    BitmapEngine& bitmaps() { return bitmaps_; }

    CaptureTrigger& captureTrigger() { return trigger_; }
    LastCaptureViewers& viewers() { return viewers_; }
    OptionsPanel& optionsPanel() { return optionsPanel_; }

  private:
    void wireMainWindow();

    // Declared first, so that it goes last: the features' windows are closed before it.
    MainWindow main_;
    CaptureContext context_;
    BitmapEngine bitmaps_;
    // Each feature after the features it calls.
    LastCaptureViewers viewers_;
    NameDialogs nameDialogs_;
    GraphicProgram graphicProgram_;
    ImageOutput imageOutput_;
    ContinuousCapture continuous_;
    CaptureTrigger trigger_;
    CaptureDeletion deletion_;
    WordProcessor wordProcessor_;
    OptionsPanel optionsPanel_;
    StartupShutdown startup_;
};

}  // namespace capture
