#pragma once

namespace capture {

class CaptureContext;
class CaptureProgram;

// Continuous capture: `Command7` starts `Timer3` at an interval the user types in seconds, and
// every tick runs the capture trigger; the same button (or Esc) stops it. The button is enabled
// exactly while the dragged-area mode is not selected.
class ContinuousCapture {
  public:
    explicit ContinuousCapture(CaptureProgram& root);

    bool running() const;
    // Back to idle; a tick queued behind a running capture is dropped with it.
    void stop();

  private:
    void press();
    void start();
    void followMode();

    CaptureProgram& root_;
    CaptureContext& context_;
};

}  // namespace capture
