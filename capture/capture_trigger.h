#pragma once

#include <optional>
#include <string>

#include "platform/clipboard.h"

namespace capture {

class CaptureContext;
class CaptureProgram;

// `OnCaptureTrigger`, which every capture enters (a clipboard change, later a tick of continuous
// capture), with the steps that run before the image output: the date label, the grab of the
// predefined area, and the text capture.
class CaptureTrigger {
  public:
    explicit CaptureTrigger(CaptureProgram& root);

    void OnCaptureTrigger();

    // Grabs CaptureRect, puts it on the clipboard with the copied text beside it, and waits one
    // second; false when the capture stops there. Every area capture runs through it.
    bool putAreaOnClipboard(const std::optional<std::string>& besideText);

    // lastText and textBuffer, held in the main window's hidden text boxes.
    const std::string& lastText() const;
    const std::string& textBuffer() const;

  private:
    void runTrigger();
    // The clipboard as it is now; nothing when it cannot be read or the program began to end.
    std::optional<platform::ClipboardContent> readClipboard(bool withPicture);
    // False when the text file could not be written and the trigger must stop.
    bool textStep(const std::optional<std::string>& text);
    void textFileFailurePrompt();

    CaptureProgram& root_;
    CaptureContext& context_;
    bool running_ = false;
    bool pending_ = false;
};

}  // namespace capture
