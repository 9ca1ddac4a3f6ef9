#pragma once

#include <string>
#include <string_view>

#include "platform/dialogs.h"

namespace platform {

// The files a program keeps beside itself (its settings, its path files), each rewritten whole
// through a temporary file beside it, so a failed write never leaves half a file. A folder in
// which they cannot be written is reported once, in a box of the program's own; the program then
// goes on with what it holds. A folder in a file's place is reported by the file's name.
class ProgramFiles {
  public:
    // `programName` opens the report: "Grabbit cannot write its settings in the folder …".
    ProgramFiles(Dialogs& dialogs, std::string programName);

    // The program's folder, named in the report, and the title of its boxes; known once its
    // identity is set at start-up.
    void setPlace(std::string folder, std::string title);
    // The report is a message box: the caller checks afterwards whether the program is ending.
    void store(const std::string& path, std::string_view content);

  private:
    Dialogs& dialogs_;
    std::string programName_;
    std::string folder_;
    std::string title_;
    bool failureReported_ = false;
};

}  // namespace platform
