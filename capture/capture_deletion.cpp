#include "capture/capture_deletion.h"

#include "capture/bitmap_series.h"
#include "capture/capture_context.h"
#include "common/files.h"
#include "common/folder_names.h"
#include "platform/common_dialog.h"

namespace capture {

CaptureDeletion::CaptureDeletion(CaptureContext& context) : context_(context) {}

bool CaptureDeletion::askForFile(const std::string& title, const std::string& proposed,
                                 const std::string& filter, std::string& chosen) {
    platform::CommonDialog dialog(context_.desktop().dialogs());
    dialog.DialogTitle = title;
    dialog.FileName = proposed;
    dialog.Filter = filter;
    const auto failure = dialog.ShowOpen();
    if (context_.ending())
        return false;
    // A reported failure does not stop the command: it goes on with the name in the dialog, and
    // the confirmation that follows can still refuse the deletion.
    if (failure) {
        context_.untitledMessage(failure->text);
        if (context_.ending())
            return false;
    }
    chosen = dialog.FileName;
    return true;
}

// The box comes first and ending is tested after it, so a Yes that returns while the program is
// closing deletes nothing.
bool CaptureDeletion::confirmed(const std::string& question) {
    return context_.message(question, platform::Buttons::YesNo, platform::Icon::Question) ==
               platform::Answer::Yes &&
           !context_.ending();
}

void CaptureDeletion::deleteSingleFile(const std::string& title, const std::string& proposed,
                                       const std::string& filter) {
    std::string chosen;
    if (!askForFile(title, proposed, filter, chosen) || chosen.empty())
        return;
    if (!confirmed("Are you sure you want to delete " + chosen + " file?"))
        return;
    // A file that is not there is skipped silently; one that stays is not deleted as asked.
    if (const auto reason = common::deleteFile(chosen)) {
        context_.message(chosen + " could not be deleted: " + *reason, platform::Buttons::Ok,
                         platform::Icon::Exclamation);
    }
}

void CaptureDeletion::DeleteSingleTextFile() {
    deleteSingleFile("Delete Single .txt File", context_.state().textFile(), "Text (*.txt)|*.txt");
}

void CaptureDeletion::DeleteSingleBitmapFile() {
    deleteSingleFile("Delete Single Bitmap File", context_.state().bitmapBase(),
                     "Bitmap (*.bmp)|*.bmp");
}

void CaptureDeletion::DeleteBitmapSeries() {
    std::string chosen;
    if (!askForFile("Delete All Bitmap Files in The Group", context_.state().bitmapBase(),
                    "Pictures(*.bmp)|*.bmp", chosen))
        return;
    const std::string base = seriesBase(chosen);
    if (!confirmed("Are you sure you want to delete all the bitmap files from " + base +
                   "1.BMP to " + base + "999.BMP ? ? ?"))
        return;
    // For /pics/shot.bmp the base is /pics/shot and the folder /pics/, so the loop looks up
    // shot1.BMP to shot999.BMP; without a slash the folder is empty and the whole base is the
    // name.
    const std::size_t slash = base.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : base.substr(0, slash + 1);
    const common::FolderNames names(folder);
    int failures = 0;
    std::string firstFailure;
    for (int number = 1; number <= kLastPictureNumber; ++number) {
        const auto file = names.find(seriesFileName(base.substr(folder.size()), number));
        // A series may have gaps, so a missing number does not end the loop.
        if (!file)
            continue;
        if (const auto reason = common::deleteExactFile(*file)) {
            // The loop carries on after a failure; only the first reason is kept, so one box can
            // report them all.
            if (failures++ == 0)
                firstFailure = *file + ": " + *reason;
        }
    }
    if (failures > 0) {
        context_.message(std::to_string(failures) + " of the bitmap files from " + base +
                             "1.BMP to " + base + "999.BMP could not be deleted. The first was " +
                             firstFailure,
                         platform::Buttons::Ok, platform::Icon::Exclamation);
    }
}

}  // namespace capture
