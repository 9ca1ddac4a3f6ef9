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
    if (common::replaceFile(path, content) || failureReported_)
        return;
    failureReported_ = true;
    // A folder in the file's place is no fault of the program folder: the user is told which
    // name is taken.
    const std::string cause = common::isFolder(path)
                                  ? " file " + common::resolveName(path) + ": that name is a folder"
                                  : " in the folder " + folder_;
    dialogs_.messageBox(programName_ + " cannot write its settings" + cause +
                            ". It goes on with the settings it has, but changes will not be kept.",
                        Buttons::Ok, Icon::Exclamation, title_);
}

}  // namespace platform
