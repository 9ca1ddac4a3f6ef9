#pragma once

#include <optional>
#include <string>

#include "platform/clipboard.h"

namespace capture {

class CaptureContext;
class CaptureProgram;

// What ran the trigger: a change of the clipboard, or a tick of continuous capture.
enum class TriggerSource { Clipboard, Tick };

// `OnCaptureTrigger`, which every capture enters (a clipboard change, a tick of continuous
// capture), with the steps that run before the image output: the date label, the grab of the
// predefined or the dragged area, and the text capture.
class CaptureTrigger {
  public:
    explicit CaptureTrigger(CaptureProgram& root);

    void OnCaptureTrigger(TriggerSource source = TriggerSource::Clipboard);
    // Continuous capture stopped: a tick waiting behind the running capture does not run.
    void dropQueuedTick() { pendingTick_ = false; }
    // Start-up has read and applied the settings and shown the window: a trigger that came
    // before runs now, once.
    void startupFinished();

    // Grabs CaptureRect, puts it on the clipboard with the copied text beside it, and waits one
    // second; false when the capture stops there. Every area capture runs through it.
    bool putAreaOnClipboard(const std::optional<std::string>& besideText);

    // lastText and textBuffer, held in the main window's hidden text boxes.
    const std::string& lastText() const;
    const std::string& textBuffer() const;

  private:
    void runTrigger();
    // Asks for the dragged rectangle and takes it as CaptureRect; false when the capture stops.
    bool dragArea();
    // The clipboard as it is now; nothing when it cannot be read or the program began to end.
    std::optional<platform::ClipboardContent> readClipboard(bool withPicture);
    // False when the text file could not be written and the trigger must stop.
    bool textStep(const std::optional<std::string>& text);
    void textFileFailurePrompt();

    CaptureProgram& root_;
    CaptureContext& context_;
    bool started_ = false;
    bool running_ = false;
    bool pending_ = false;
    bool pendingTick_ = false;
};

}  // namespace capture
