#pragma once

namespace capture {

class CaptureContext;

// Continuous capture: `Command7` starts `Timer3` at an interval the user types in seconds, and
// every tick runs the capture trigger; the same button (or Esc) stops it. The button is enabled
// exactly while the dragged-area mode is not selected.
class ContinuousCapture {
  public:
    explicit ContinuousCapture(CaptureContext& context);

    bool running() const;
    // `Command7`: starts continuous capture, or stops it when it runs.
    void press();
    // Back to idle; a tick queued behind a running capture is dropped with it.
    void stop();
    // A capture mode was selected: the button follows it.
    void followMode();

  private:
    void start();

    CaptureContext& context_;
};

}  // namespace capture
