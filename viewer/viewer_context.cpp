#include "viewer/viewer_context.h"

namespace viewer {

namespace {

std::string reportedFolder(std::string folder) {
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace

ViewerContext::ViewerContext(platform::Desktop& desktop)
    : desktop_(desktop),
      identity_(common::identityFor(common::kViewerProduct).value()),
      paths_(common::computePaths(desktop.session().executableFolder(), identity_)),
      programFolder_(reportedFolder(desktop.session().executableFolder())),
      writer_(desktop.dialogs(), paths_.settingsFile, paths_.programFolder, identity_.title),
      browser_(desktop) {}

}  // namespace viewer
