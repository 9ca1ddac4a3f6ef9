#include "viewer/viewer_context.h"

#include "viewer/viewer_settings.h"

namespace viewer {

namespace {

// "/opt/lumora/" becomes "/opt/lumora"; a lone "/" has size 1 and is kept.
std::string reportedFolder(std::string folder) {
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace

// identity_ must stay declared before paths_, which is computed from it.
ViewerContext::ViewerContext(platform::Desktop& desktop)
    : desktop_(desktop),
      identity_(common::identityFor(common::kViewerProduct).value()),
      paths_(common::computePaths(desktop.session().executableFolder(), identity_)),
      programFolder_(reportedFolder(desktop.session().executableFolder())),
      files_(desktop.dialogs(), "Lumora"),
      browser_(desktop) {
    files_.setPlace(paths_.programFolder, identity_.title);
}

void ViewerContext::writeSettings(const ViewerSettings& settings) {
    files_.store(paths_.settingsFile, formatViewerSettings(settings));
}

void ViewerContext::SaveViewerSettings(const std::string& folder) {
    ViewerSettings stored = state_.settings();
    // A folder the file cannot hold would read back as another and reset every value: the
    // numbers are kept, and only the folder falls back.
    stored.startFolder = storableFolder(folder) ? folder : programFolder_;
    writeSettings(stored);
}

}  // namespace viewer
