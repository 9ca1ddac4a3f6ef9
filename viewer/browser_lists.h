#pragma once

#include <map>
#include <string>
#include <vector>

namespace viewer {

class ViewerContext;
class ViewerProgram;

// The browser's drive, folder and file lists: the drive list leads the folder list, which leads
// the file list; picking in the file list fills the thumbnail slots. Each step that cannot be
// taken leaves the lists where they were, and nothing is reported.
class BrowserLists {
  public:
    BrowserLists(ViewerProgram& program, ViewerContext& context);

    // Fills the drive list with the mounted file systems.
    void loadDrives();
    // The drive that holds a path: the mount point it lies under.
    std::string driveOf(const std::string& path) const;
    // The folder list goes to the drive's current folder, and the file list follows it.
    bool setDrive(const std::string& mountPoint);
    // The file list shows the folder; the slideshow starts again at its first file.
    bool setFolder(const std::string& folder);
    // The file list shows the folder as it now is; the slideshow keeps its place.
    bool refreshFiles(const std::string& folder);
    // The selected file's full path, or empty when nothing is selected.
    std::string selectedFilePath() const;

  private:
    void driveChanged();
    void folderChanged();
    void moveFileSelection(int step);

    ViewerProgram& program_;
    ViewerContext& context_;
    std::vector<std::string> drives_;
    // Each drive remembers its current folder, at first its mount point.
    std::map<std::string, std::string> driveFolders_;
};

}  // namespace viewer
