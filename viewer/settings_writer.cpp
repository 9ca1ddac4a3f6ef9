/*
 * Saves the viewer's settings and tells the user about the first failure only.
 */
#include "viewer/settings_writer.h"

#include <utility>

#include "common/files.h"

namespace viewer {

SettingsWriter::SettingsWriter(platform::Dialogs& dialogs, std::string settingsFile,
                               std::string programFolder, std::string title)
    : dialogs_(dialogs),
      settingsFile_(std::move(settingsFile)),
      programFolder_(std::move(programFolder)),
      title_(std::move(title)) {}

void SettingsWriter::write(const ViewerSettings& settings) {
    // The file is tried again on each call, even after a reported failure, so a later write can
    // still succeed.
    if (common::replaceFile(settingsFile_, formatViewerSettings(settings)) || failureReported_)
        return;
    // Set before the box opens, so a write made while it is up cannot open a second one.
    failureReported_ = true;
    dialogs_.messageBox("Lumora cannot write its settings in the folder " + programFolder_ +
                            ". It goes on with the settings it has, but changes will not be kept.",
                        platform::Buttons::Ok, platform::Icon::Exclamation, title_);
}

}  // namespace viewer
