#include "capture/capture_program.h"
#include "capture/text_capture.h"
#include "common/files.h"

namespace capture {

void CaptureProgram::OnCaptureTrigger() {
    if (!grab2_)
        return;
    platform::Control& label = grab2_->dateLabel();
    label.setCaption(desktop_.clock().generalDateNow());
    label.setVisible(main_->control("Check5").value() == 1);
    if (clipboardBusy == 1)
        return;
    // A trigger that arrives while one runs (during a wait or a message box) is not lost: the
    // running one goes round once more and takes the clipboard as it then is.
    if (triggerRunning_) {
        triggerPending_ = true;
        return;
    }
    triggerRunning_ = true;
    do {
        triggerPending_ = false;
        runTrigger();
    } while (triggerPending_ && grab2_ && clipboardBusy == 0);
    triggerRunning_ = false;
}

void CaptureProgram::runTrigger() {
    if (main_->control("Option6").value() == 1 && !capturePredefinedArea())
        return;
    if (!textStep())
        return;
    imageStep();
}

bool CaptureProgram::capturePredefinedArea() {
    BitmapRecord grabbed;
    bitmaps_.CaptureBmp(captureRect, grabbed);
    // The copy overwrites the last record: whatever it still owns (a hand-over to the clipboard
    // that failed) is released first, so nothing leaks. What the clipboard took is left alone.
    bitmaps_.ReleaseBmp(bitmaps_.lastCaptureRecord);
    BitmapEngine::CopyBmp(grabbed, bitmaps_.lastCaptureRecord);
    // The program's own clipboard write is not reported back, so it starts no further capture.
    bitmaps_.Bmp2Clip(bitmaps_.lastCaptureRecord);
    // The program may have begun to end during the wait: the capture stops there.
    return desktop_.clock().wait(1);
}

bool CaptureProgram::textStep() {
    if (!desktop_.clipboard().hasText())
        return true;
    const std::string text = desktop_.clipboard().text();
    if (text == lastText() || main_->control("Check1").value() != 1)
        return true;
    const bool stamp = main_->control("Check4").value() == 1;
    const std::string record =
        textRecord(text, stamp, stamp ? desktop_.clock().generalDateNow() : "");
    if (!common::appendToFile(textFile, record)) {
        textFileFailurePrompt();
        return false;
    }
    // Only a text that reached the file counts as captured, so copying it again after a failed
    // write captures it.
    main_->control("Text1").setText(text);
    std::string buffer = textBuffer();
    appendToTextBuffer(buffer, text, record);
    main_->control("Text2").setText(std::move(buffer));
    main_->control("Text3").setText(textFile);
    return true;
}

void CaptureProgram::textFileFailurePrompt() {
    main_->setWindowState(platform::WindowState::Normal);
    const platform::Answer answer = message(
        "Cannot find the path for .txt file or cannot open the text file!  Do you want to retry?",
        platform::Buttons::YesNo, platform::Icon::Question);
    if (answer != platform::Answer::Yes)
        desktop_.session().endProgram();
    ChangeTextFileName();
}

}  // namespace capture
