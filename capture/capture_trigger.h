#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"

namespace capture {

class BitmapEngine;
class CaptureContext;
class ContinuousCapture;
class ImageOutput;
class LastCaptureViewers;
class NameDialogs;

// What ran the trigger: a change of the clipboard, or a tick of continuous capture.
enum class TriggerSource { Clipboard, Tick };

// `OnCaptureTrigger`, which every capture enters (a clipboard change, a tick of continuous
// capture), with the steps that run before the image output: the date label, the grab of the
// predefined or the dragged area, and the text capture.
class CaptureTrigger {
  public:
    CaptureTrigger(CaptureContext& context, BitmapEngine& bitmaps, LastCaptureViewers& viewers,
                   ImageOutput& imageOutput, ContinuousCapture& continuous,
                   NameDialogs& nameDialogs);

    void OnCaptureTrigger(TriggerSource source = TriggerSource::Clipboard);
    // Start-up has read and applied the settings and shown the window: the clipboard changes
    // that came before, each read as it came, are handled now in their order.
    void startupFinished();

    // lastText and textBuffer, held in the main window's hidden text boxes.
    const std::string& lastText() const;
    const std::string& textBuffer() const;

  private:
    void runTrigger();
    // The text step, and the image step when `image` says so, for a clipboard content read.
    void handleContent(const platform::ClipboardContent& content, bool image);
    // Reads a change that came before start-up finished, for startupFinished to handle.
    void keepStartupChange();
    // Grabs CaptureRect, puts it on the clipboard with the copied text beside it, and waits one
    // second; false when the capture stops there. Every area capture runs through it.
    bool putAreaOnClipboard(const std::optional<std::string>& besideText);
    // Asks for the dragged rectangle and takes it as CaptureRect; false when the capture stops.
    bool dragArea();
    // The clipboard as it is now; nothing when it cannot be read or the program began to end.
    std::optional<platform::ClipboardContent> readClipboard(bool withPicture);
    // False when the text file could not be written and the trigger must stop.
    bool textStep(const std::optional<std::string>& text);

    CaptureContext& context_;
    BitmapEngine& bitmaps_;
    LastCaptureViewers& viewers_;
    ImageOutput& imageOutput_;
    ContinuousCapture& continuous_;
    NameDialogs& nameDialogs_;
    bool started_ = false;
    bool running_ = false;
    bool pending_ = false;
    // In their order; nothing where the clipboard could not be read.
    std::vector<std::optional<platform::ClipboardContent>> startupChanges_;
};

}  // namespace capture
