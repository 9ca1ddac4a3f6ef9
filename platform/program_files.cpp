#include "platform/program_files.h"

#include <utility>

#include "common/file_replace.h"
#include "common/files.h"

namespace platform {

ProgramFiles::ProgramFiles(Dialogs& dialogs, std::string programName)
    : dialogs_(dialogs), programName_(std::move(programName)) {}

void ProgramFiles::setPlace(std::string folder, std::string title) {
    folder_ = std::move(folder);
    title_ = std::move(title);
}

void ProgramFiles::store(const std::string& path, std::string_view content) {
    const auto failure = common::tryReplaceFile(path, content);
    if (!failure || failureReported_)
        return;
    failureReported_ = true;
    // A file that would not be replaced (a folder in its place, an immutable file) is no fault
    // of the program folder: the user is told which file, and why.
    std::string cause;
    if (common::isFolder(path))
        cause = " file " + common::resolveName(path) + ": that name is a folder";
    else if (failure->atTarget)
        cause = " file " + common::resolveName(path) + ": " + failure->error.message();
    else
        cause = " in the folder " + folder_ + ": " + failure->error.message();
    dialogs_.messageBox(programName_ + " cannot write its settings" + cause +
                            ". It goes on with the settings it has, but changes will not be kept.",
                        Buttons::Ok, Icon::Exclamation, title_);
}

}  // namespace platform
