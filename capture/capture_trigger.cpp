#include "capture/capture_trigger.h"

#include <utility>

#include "capture/bitmap_engine.h"
#include "capture/capture_context.h"
#include "capture/continuous_capture.h"
#include "capture/image_output.h"
#include "capture/last_capture_viewers.h"
#include "capture/name_dialogs.h"
#include "capture/text_capture.h"
#include "common/record_file.h"

namespace capture {

CaptureTrigger::CaptureTrigger(CaptureContext& context, BitmapEngine& bitmaps,
                               LastCaptureViewers& viewers, ImageOutput& imageOutput,
                               ContinuousCapture& continuous, NameDialogs& nameDialogs)
    : context_(context),
      bitmaps_(bitmaps),
      viewers_(viewers),
      imageOutput_(imageOutput),
      continuous_(continuous),
      nameDialogs_(nameDialogs) {}

const std::string& CaptureTrigger::lastText() const {
    return context_.mainWindow().lastTextBox().text();
}

const std::string& CaptureTrigger::textBuffer() const {
    return context_.mainWindow().textBufferBox().text();
}

void CaptureTrigger::OnCaptureTrigger(TriggerSource source) {
    // The closing notice tells the user that no more output is sent: from then on a trigger
    // changes nothing.
    if (context_.ending())
        return;
    // The start-up help boxes keep events flowing before the settings are read: a capture then
    // would write to no known file under the design options.
    if (!started_) {
        keepStartupChange();
        return;
    }
    viewers_.stampDateLabel(context_.desktop().clock().generalDateNow(),
                            context_.mainWindow().dateLabelBox().value() == 1);
    if (context_.state().clipboardBusy() == 1)
        return;
    // A trigger that arrives while one runs (during a wait or a message box) is not lost: the
    // running one goes round once more and takes the clipboard as it then is. Ticks never pile
    // up: however many fall meanwhile, one more round follows.
    CaptureState& state = context_.state();
    if (running_) {
        if (source == TriggerSource::Tick)
            state.setTickQueued(true);
        else
            pending_ = true;
        return;
    }
    running_ = true;
    do {
        pending_ = false;
        state.setTickQueued(false);
        runTrigger();
    } while ((pending_ || state.tickQueued()) && !context_.ending() && state.clipboardBusy() == 0);
    running_ = false;
}

void CaptureTrigger::keepStartupChange() {
    // Every mode but the full-screen one is chosen in the main window, which is not up yet: the
    // change is the clipboard's content as it is now. The slot is taken before the read, which
    // lets events through: a change that comes meanwhile goes after this one.
    const std::size_t slot = startupChanges_.size();
    startupChanges_.emplace_back();
    std::optional<platform::ClipboardContent> content = readClipboard(true);
    startupChanges_[slot] = std::move(content);
}

void CaptureTrigger::startupFinished() {
    started_ = true;
    const std::vector<std::optional<platform::ClipboardContent>> changes =
        std::exchange(startupChanges_, {});
    if (changes.empty())
        return;
    // Changes that come while these are handled wait behind them, as behind any capture.
    running_ = true;
    for (const std::optional<platform::ClipboardContent>& content : changes) {
        if (context_.ending() || context_.state().clipboardBusy() == 1)
            break;
        if (!content)
            continue;
        viewers_.stampDateLabel(context_.desktop().clock().generalDateNow(),
                                context_.mainWindow().dateLabelBox().value() == 1);
        handleContent(*content, context_.mainWindow().captureImageBox().value() == 1);
    }
    running_ = false;
    if (pending_)
        OnCaptureTrigger();
}

void CaptureTrigger::runTrigger() {
    MainWindow& main = context_.mainWindow();
    const CaptureMode mode = main.captureMode();
    const bool area = mode == CaptureMode::PredefinedArea || mode == CaptureMode::DraggedArea;
    const bool image = main.captureImageBox().value() == 1;
    // The area replaces the clipboard's content: its text is read before the grab. An owner
    // that does not answer in time makes the clipboard unreadable for this trigger, which is
    // skipped; the next change is captured. The read lets events through: the program may have
    // begun to end meanwhile.
    std::optional<platform::ClipboardContent> content = readClipboard(image && !area);
    if (!content)
        return;
    if (mode == CaptureMode::DraggedArea && !dragArea())
        return;
    if (area && !putAreaOnClipboard(content->text))
        return;
    if (area && image) {
        // The image output takes the clipboard's picture as it is now: the area, or what the
        // clipboard kept when the area could not be put on it.
        const std::optional<platform::ClipboardContent> now = readClipboard(true);
        if (!now)
            return;
        content->picture = now->picture;
        content->unreadPictureSize = now->unreadPictureSize;
    }
    handleContent(*content, image);
}

void CaptureTrigger::handleContent(const platform::ClipboardContent& content, bool image) {
    if (!textStep(content.text))
        return;
    if (image)
        imageOutput_.run(content.picture, content.unreadPictureSize);
}

std::optional<platform::ClipboardContent> CaptureTrigger::readClipboard(bool withPicture) {
    std::optional<platform::ClipboardContent> content =
        context_.desktop().clipboard().read(withPicture);
    if (context_.ending())
        return std::nullopt;
    return content;
}

bool CaptureTrigger::putAreaOnClipboard(const std::optional<std::string>& besideText) {
    BitmapRecord grabbed;
    bitmaps_.CaptureBmp(context_.state().captureRect(), grabbed);
    // The program may have begun to end behind the engine's message: the closing steps have
    // released the last record already, so the new grab is let go here.
    if (context_.ending()) {
        bitmaps_.ReleaseBmp(grabbed);
        return false;
    }
    // The copy overwrites the last record: whatever it still owns (a hand-over to the clipboard
    // that failed) is released first, so nothing leaks. What the clipboard took is left alone.
    bitmaps_.ReleaseBmp(bitmaps_.lastCaptureRecord());
    BitmapEngine::CopyBmp(grabbed, bitmaps_.lastCaptureRecord());
    // The program's own clipboard write is not reported back, so it starts no further capture.
    // The copied text stays pasteable beside the area. Should the program end behind the
    // engine's message, the closing steps release the last record and the wait returns at once.
    bitmaps_.Bmp2Clip(bitmaps_.lastCaptureRecord(), besideText);
    return context_.wait(1);
}

bool CaptureTrigger::dragArea() {
    const platform::Answer answer = context_.message(
        "Use mouse to draw the rectangular cover the area that you want to capture.",
        platform::Buttons::OkCancel);
    if (context_.ending())
        return false;
    if (answer != platform::Answer::Ok) {
        continuous_.stop();
        return false;
    }
    CaptureRect rect = context_.state().captureRect();
    if (!bitmaps_.DragCaptureRect(rect) || context_.ending())
        return false;
    // The dragged rectangle is the predefined area from now on.
    context_.state().setCaptureRect(rect);
    return true;
}

bool CaptureTrigger::textStep(const std::optional<std::string>& text) {
    if (!text)
        return true;
    MainWindow& main = context_.mainWindow();
    if (*text == lastText() || main.captureTextBox().value() != 1)
        return true;
    const bool stamp = main.stampTextBox().value() == 1;
    const std::string record =
        textRecord(*text, stamp, stamp ? context_.desktop().clock().generalDateNow() : "");
    if (!common::appendRecord(context_.state().textFile(), record,
                              appendNoteFile(context_.paths().programFolder))) {
        nameDialogs_.textFileFailed();
        return false;
    }
    // Only a text that reached the file counts as captured, so copying it again after a failed
    // write captures it.
    main.lastTextBox().setText(*text);
    std::string buffer = textBuffer();
    appendToTextBuffer(buffer, *text, record);
    main.textBufferBox().setText(std::move(buffer));
    main.appendedFileBox().setText(context_.state().textFile());
    return true;
}

}  // namespace capture
