// The drive, folder and file lists of the browser.
#include <algorithm>

#include "platform/mounts.h"
#include "viewer/folder_lists.h"
#include "viewer/viewer_program.h"

namespace viewer {

namespace {

int indexOf(const std::vector<std::string>& entries, const std::string& entry) {
    const auto it = std::find(entries.begin(), entries.end(), entry);
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

}  // namespace

void ViewerProgram::wireLists() {
    BrowserWindow& w = *browser_;
    w.driveList().onClick = [this] { driveChanged(); };
    w.folderList().onClick = [this] { folderChanged(); };
    platform::Control& files = w.fileList();
    files.onMouseDown = [this](const platform::MouseEvent&) {
        browser_->fileList().setFocus();
        if (browser_->fileList().listIndex() >= 0)
            PlaceInNextSlot(false);
    };
    files.onMouseUp = [this](const platform::MouseEvent&) { HighlightNameBoxes(); };
    // Left and Right move the selection as Up and Down do; only their release places a file.
    files.onKeyDown = [this](platform::KeyEvent& event) {
        if (event.keyCode == platform::key::kLeft || event.keyCode == platform::key::kRight) {
            moveFileSelection(event.keyCode == platform::key::kLeft ? -1 : 1);
            event.handled = true;
        }
    };
    files.onKeyUp = [this](platform::KeyEvent& event) {
        if ((event.keyCode == platform::key::kLeft || event.keyCode == platform::key::kRight) &&
            browser_->fileList().listIndex() >= 0) {
            PlaceInNextSlot(true);
        }
    };
}

std::string ViewerProgram::selectedFilePath() const {
    const platform::Control& files = browser_->fileList();
    const int index = files.listIndex();
    if (index < 0)
        return "";
    return pathInFolder(files.path(), files.entries()[static_cast<std::size_t>(index)]);
}

void ViewerProgram::moveFileSelection(int step) {
    platform::Control& files = browser_->fileList();
    const int count = static_cast<int>(files.entries().size());
    if (count == 0)
        return;
    const int index =
        files.listIndex() < 0 ? 0 : std::clamp(files.listIndex() + step, 0, count - 1);
    files.setListIndex(index);
}

bool ViewerProgram::setDrive(const std::string& mountPoint) {
    platform::Control& drives = browser_->driveList();
    const auto remembered = driveFolders_.find(mountPoint);
    const std::string folder = remembered == driveFolders_.end() ? mountPoint : remembered->second;
    if (indexOf(drives.entries(), mountPoint) < 0 || !folderListEntries(folder)) {
        // A drive that is not ready: the list shows the drive it was on.
        drives.setListIndex(indexOf(drives.entries(), drives.path()));
        return false;
    }
    drives.setPath(mountPoint);
    drives.setListIndex(indexOf(drives.entries(), mountPoint));
    return setFolder(folder);
}

bool ViewerProgram::setFolder(const std::string& folder) {
    BrowserWindow& w = *browser_;
    platform::Control& folders = w.folderList();
    platform::Control& files = w.fileList();
    auto listing = folderListEntries(folder);
    const auto names = listing ? fileListEntries(folder, files.pattern()) : std::nullopt;
    if (!names) {
        // A folder that cannot be listed: the lists stay where they were.
        folders.setListIndex(indexOf(folders.entries(), folders.path()));
        return false;
    }
    const std::string current = listing->entries[listing->current];
    folders.setPath(current);
    folders.setEntries(std::move(listing->entries));
    folders.setListIndex(static_cast<int>(listing->current));

    const std::string drive = platform::mountPointOf(current, drives_);
    driveFolders_[drive] = current;
    platform::Control& drivesList = w.driveList();
    if (drivesList.path() != drive) {
        drivesList.setPath(drive);
        drivesList.setListIndex(indexOf(drivesList.entries(), drive));
    }

    files.setPath(current);
    files.setEntries(*names);
    showIndex = 0;
    return true;
}

void ViewerProgram::driveChanged() {
    const platform::Control& drives = browser_->driveList();
    const int index = drives.listIndex();
    if (index < 0 || drives.entries()[static_cast<std::size_t>(index)] == drives.path())
        return;
    setDrive(drives.entries()[static_cast<std::size_t>(index)]);
}

void ViewerProgram::folderChanged() {
    const platform::Control& folders = browser_->folderList();
    const int index = folders.listIndex();
    if (index < 0 || folders.entries()[static_cast<std::size_t>(index)] == folders.path())
        return;
    setFolder(folders.entries()[static_cast<std::size_t>(index)]);
}

}  // namespace viewer
