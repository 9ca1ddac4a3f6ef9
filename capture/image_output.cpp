#include "capture/bitmap_series.h"
#include "capture/capture_program.h"
#include "common/files.h"

namespace capture {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::WindowState;

namespace {

constexpr int kOverwriteBeeps = 6;

}  // namespace

void CaptureProgram::imageStep() {
    if (main_->control("Check3").value() != 1)
        return;
    const auto selected = [this](const char* name) { return main_->control(name).value() == 1; };
    const bool both = selected("Option3");
    if ((selected("Option2") || both) && !SaveNextBitmap())
        return;
    if ((selected("Option1") || both) && !PrintCapture())
        return;
    if (selected("Option4"))
        SendToGraphicProgram();
}

void CaptureProgram::takeClipboardPicture(const platform::Picture& picture) {
    main_->setPicture(picture);
    grab2_->picture().setPicture(picture);
}

bool CaptureProgram::SaveNextBitmap() {
    // A picture the clipboard no longer gives out is no capture.
    const platform::Picture picture =
        desktop_.clipboard().hasPicture() ? desktop_.clipboard().picture() : nullptr;
    if (!picture)
        return true;
    pictureCounter = nextPictureNumber(pictureCounter);
    takeClipboardPicture(picture);
    std::string name = seriesFileName(bitmapBase, pictureCounter);
    while (main_->control("Check2").value() == 1 && common::fileSize(name).value_or(0) > 1) {
        for (int i = 0; i < kOverwriteBeeps; ++i)
            desktop_.processes().beep();
        const WindowState state = main_->windowState() == WindowState::Minimized
                                      ? WindowState::Minimized
                                      : WindowState::Normal;
        main_->setWindowState(WindowState::Normal);
        const Answer answer = message("Do you want to overwrite to this " + bitmapBase +
                                          std::to_string(pictureCounter) + ".BMP files?",
                                      Buttons::YesNoCancel, Icon::Question);
        main_->setWindowState(state);
        if (answer == Answer::Yes)
            break;
        if (answer == Answer::Cancel)
            desktop_.session().endProgram();
        pictureCounter = nextPictureNumber(pictureCounter);
        name = seriesFileName(bitmapBase, pictureCounter);
    }
    if (!desktop_.files().savePictureAsBmp(picture, name)) {
        bitmapFailurePrompt();
        return false;
    }
    main_->control("Text5").setText(name);
    return true;
}

void CaptureProgram::bitmapFailurePrompt() {
    main_->setWindowState(WindowState::Normal);
    const Answer answer = message(
        "Cannot find the path for .bmp file or cannot save the .bmp file!  Do you want to retry?",
        Buttons::YesNo, Icon::Question);
    if (answer != Answer::Yes)
        desktop_.session().endProgram();
    ChangeBitmapName();
}

bool CaptureProgram::PrintCapture() {
    // The program may have closed its windows while the overwrite question was open.
    if (!grab2_)
        return false;
    const platform::Picture picture =
        desktop_.clipboard().hasPicture() ? desktop_.clipboard().picture() : nullptr;
    if (!picture)
        return true;
    Grab2Window& viewer = *grab2_;
    viewer.hideTimer().setEnabled(true);
    takeClipboardPicture(picture);
    viewer.show();
    viewer.centrePicture();
    const bool printed = desktop_.printing().printForm(viewer);
    viewer.hide();
    viewer.hideTimer().setEnabled(false);
    if (!printed) {
        message(
            "The picture could not be printed. Choose a printer with Utilities, Printer Setup, "
            "and check that it is ready.",
            Buttons::Ok, Icon::Exclamation);
    }
    return printed;
}

}  // namespace capture
