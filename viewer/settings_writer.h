#pragma once

#include <string>

#include "platform/dialogs.h"
#include "viewer/viewer_settings.h"

namespace viewer {

// Rewrites the settings file whole, through a temporary file beside it, so that a failed write
// never leaves half a line. A folder where the file cannot be written is reported once; the
// viewer then goes on with the settings it holds.
class SettingsWriter {
  public:
    SettingsWriter(platform::Dialogs& dialogs, std::string settingsFile, std::string programFolder,
                   std::string title);

    // The report is a message box: the caller checks afterwards whether the program is ending.
    void write(const ViewerSettings& settings);

  private:
    platform::Dialogs& dialogs_;
    std::string settingsFile_;
    std::string programFolder_;
    std::string title_;
    bool failureReported_ = false;
};

}  // namespace viewer
