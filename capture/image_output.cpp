#include "capture/image_output.h"

#include "capture/bitmap_series.h"
#include "capture/capture_context.h"
#include "capture/graphic_program.h"
#include "capture/last_capture_viewers.h"
#include "capture/name_dialogs.h"
#include "common/files.h"
#include "common/identity.h"
#include "platform/printing.h"

namespace capture {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::WindowState;

namespace {

constexpr int kOverwriteBeeps = 6;

}  // namespace

ImageOutput::ImageOutput(CaptureContext& context, LastCaptureViewers& viewers,
                         GraphicProgram& graphicProgram, NameDialogs& nameDialogs)
    : context_(context),
      viewers_(viewers),
      graphicProgram_(graphicProgram),
      nameDialogs_(nameDialogs) {}

void ImageOutput::run(const platform::Picture& picture,
                      const std::optional<platform::PixelSize>& unreadSize) {
    const MainWindow& main = context_.mainWindow();
    const auto selected = [&main](SettingsValue option) {
        return main.settingControl(option).value() == 1;
    };
    const bool both = selected(kOutBoth);
    // A picture too large to take is said once and goes nowhere, whether it was read or only
    // its size could be.
    const std::optional<platform::PixelSize> size =
        picture ? std::optional<platform::PixelSize>({picture->width, picture->height})
                : unreadSize;
    if (size && std::int64_t{size->width} * size->height > kLargestCapturePixels) {
        reportTooLarge(*size);
        return;
    }
    std::string savedFile;
    if (selected(kOutSave) || both) {
        if (!SaveNextBitmap(picture))
            return;
        savedFile = main.savedImageBox().text();
    }
    if ((selected(kOutPrint) || both) && !PrintCapture(picture, savedFile))
        return;
    if (selected(kOutGraphic))
        graphicProgram_.SendToGraphicProgram();
}

void ImageOutput::reportTooLarge(platform::PixelSize size) {
    context_.message("The picture on the clipboard is " + std::to_string(size.width) + " x " +
                         std::to_string(size.height) + " pixels, more than the " +
                         std::to_string(kLargestCapturePixels / 1'000'000) +
                         " megapixels Grabbit takes. It is not saved or printed.",
                     Buttons::Ok, Icon::Exclamation);
}

void ImageOutput::takeClipboardPicture(const platform::Picture& picture) {
    context_.mainWindow().setPicture(picture);
    viewers_.grab2().picture().setPicture(picture);
}

bool ImageOutput::SaveNextBitmap(const platform::Picture& picture) {
    // A clipboard without a picture gives no capture.
    if (!picture)
        return !context_.ending();
    CaptureState& state = context_.state();
    MainWindow& main = context_.mainWindow();
    state.setPictureCounter(nextPictureNumber(state.pictureCounter()));
    takeClipboardPicture(picture);
    std::string name = seriesFileName(state.bitmapBase(), state.pictureCounter());
    while (main.overwritePromptBox().value() == 1 && common::fileSize(name).value_or(0) > 1) {
        for (int i = 0; i < kOverwriteBeeps; ++i)
            context_.desktop().processes().beep();
        const WindowState windowState = main.windowState() == WindowState::Minimized
                                            ? WindowState::Minimized
                                            : WindowState::Normal;
        main.setWindowState(WindowState::Normal);
        const Answer answer =
            context_.message("Do you want to overwrite to this " + state.bitmapBase() +
                                 std::to_string(state.pictureCounter()) + ".BMP files?",
                             Buttons::YesNoCancel, Icon::Question);
        // The question gives no answer once the program is ending: nothing is saved.
        if (context_.ending())
            return false;
        main.setWindowState(windowState);
        if (answer == Answer::Yes)
            break;
        if (answer == Answer::Cancel)
            context_.desktop().session().endProgram();
        state.setPictureCounter(nextPictureNumber(state.pictureCounter()));
        name = seriesFileName(state.bitmapBase(), state.pictureCounter());
    }
    if (!context_.desktop().files().savePictureAsBmp(picture, name)) {
        nameDialogs_.bitmapFailed();
        return false;
    }
    main.savedImageBox().setText(name);
    return true;
}

bool ImageOutput::PrintCapture(const platform::Picture& picture, const std::string& savedFile) {
    if (!picture)
        return !context_.ending();
    Grab2Window& viewer = viewers_.grab2();
    viewer.hideTimer().setEnabled(true);
    takeClipboardPicture(picture);
    viewer.show();
    viewer.centrePicture();
    const bool printed = context_.desktop().printing().printForm(
        viewer, platform::printJobName(common::kCaptureAppTitle,
                                       savedFile.empty() ? "clipboard picture" : savedFile));
    viewer.hide();
    viewer.hideTimer().setEnabled(false);
    if (!printed) {
        context_.message(
            "The picture could not be printed. Choose a printer with Utilities, Printer Setup, "
            "and check that it is ready.",
            Buttons::Ok, Icon::Exclamation);
    }
    return printed;
}

}  // namespace capture
