#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/events.h"

namespace viewer {

class ViewerContext;

// The browser's drive, folder and file lists: the drive list leads the folder list, which leads
// the file list, whose picked files the thumbnail slots take. Each step that cannot be taken
// leaves the lists where they were, and nothing is reported.
class BrowserLists {
  public:
    explicit BrowserLists(ViewerContext& context);

    // Fills the drive list with the mounted file systems.
    void loadDrives();
    // The drive that holds a path: the mount point it lies under.
    std::string driveOf(const std::string& path) const;
    // The folder list goes to the drive's current folder, and the file list follows it.
    bool setDrive(const std::string& mountPoint);
    // The file list shows the folder and follows its changes; the slideshow starts again at its
    // first file.
    bool setFolder(const std::string& folder);
    // The file list shows the folder as it now is; the slideshow keeps its place.
    bool refreshFiles(const std::string& folder);
    // A click on the drive list: the lists go to the drive chosen.
    void driveChanged();
    // As the platform's folder lists do: a click or an arrow key selects, a double click or
    // Enter opens the selected folder, which is the list's change.
    void folderChanged();
    void openFolderOnEnter(platform::KeyEvent& event);
    // Left and Right move the file list's selection as Up and Down do; only their release places
    // a file, which is the slots' concern.
    void moveSelectionSideways(platform::KeyEvent& event);

  private:
    void moveFileSelection(int step);
    // Another program added, removed or renamed files in the folder shown: the file list follows,
    // its selected file stays selected, and the slots and the show keep what they hold.
    void folderContentChanged();

    ViewerContext& context_;
    std::vector<std::string> drives_;
    // Each drive remembers its current folder, at first its mount point.
    std::map<std::string, std::string> driveFolders_;
};

}  // namespace viewer
