/*
 * Keeps the drive, folder and file lists of the browser window in step. A choice in the drive list
 * goes through setDrive and one in the folder list through folderChanged, and both end in
 * setFolder, which refills the lists, remembers the folder for its drive and watches it for
 * changes. A list's path says where it really is, while its index is only what is selected, so a
 * failed move sets the index back to match the path. loadDrives has to run first, because setDrive
 * and driveOf depend on the drives it reads.
 */
#include "viewer/browser_lists.h"

#include <algorithm>

#include "platform/mounts.h"
#include "viewer/folder_lists.h"
#include "viewer/viewer_context.h"

namespace viewer {

namespace {

// Gives -1 for an entry that is not there, which as a list index means that nothing is selected.
int indexOf(const std::vector<std::string>& entries, const std::string& entry) {
    const auto it = std::find(entries.begin(), entries.end(), entry);
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

}  // namespace

BrowserLists::BrowserLists(ViewerContext& context) : context_(context) {}

void BrowserLists::loadDrives() {
    drives_ = context_.desktop().files().mountPoints();
    context_.browser().driveList().setEntries(drives_);
}

std::string BrowserLists::driveOf(const std::string& path) const {
    return platform::mountPointOf(path, drives_);
}

void BrowserLists::openFolderOnEnter(platform::KeyEvent& event) {
    // Other keys are left unhandled. Enter is consumed even when the chosen folder is the one
    // already open.
    if (event.keyCode == platform::key::kReturn) {
        event.handled = true;
        folderChanged();
    }
}

void BrowserLists::moveSelectionSideways(platform::KeyEvent& event) {
    if (isPlacingKey(event.keyCode)) {
        // Left steps back; any other key that isPlacingKey accepts steps forward. The key counts
        // as handled even if the selection cannot move.
        moveFileSelection(event.keyCode == platform::key::kLeft ? -1 : 1);
        event.handled = true;
    }
}

void BrowserLists::moveFileSelection(int step) {
    platform::Control& files = context_.browser().fileList();
    const int count = static_cast<int>(files.entries().size());
    // An empty list has no entry to select, and the upper bound of the clamp below would be -1,
    // under its lower bound.
    if (count == 0)
        return;
    // Without a selection either direction picks the first file. Otherwise the ends hold: with 5
    // files, a step of 1 from index 4 stays at 4.
    const int index =
        files.listIndex() < 0 ? 0 : std::clamp(files.listIndex() + step, 0, count - 1);
    files.setListIndex(index);
}

// Goes to the folder last open on that drive, or to its mount point on the first visit. The folder
// is listed before the path is changed, so a failure alters nothing but the selection.
bool BrowserLists::setDrive(const std::string& mountPoint) {
    platform::Control& drives = context_.browser().driveList();
    const auto remembered = driveFolders_.find(mountPoint);
    const std::string folder = remembered == driveFolders_.end() ? mountPoint : remembered->second;
    if (indexOf(drives.entries(), mountPoint) < 0 || !folderListEntries(folder)) {
        // A drive that is not ready: the list shows the drive it was on.
        drives.setListIndex(indexOf(drives.entries(), drives.path()));
        return false;
    }
    // With the path already set, setFolder sees that the drive list is right and leaves it alone,
    // provided the folder lies on this drive.
    drives.setPath(mountPoint);
    drives.setListIndex(indexOf(drives.entries(), mountPoint));
    return setFolder(folder);
}

bool BrowserLists::setFolder(const std::string& folder) {
    BrowserWindow& w = context_.browser();
    platform::Control& folders = w.folderList();
    platform::Control& files = w.fileList();
    // Both listings are fetched before any list is touched, so a folder that fails in either
    // leaves the old state whole.
    auto listing = folderListEntries(folder);
    const auto names = listing ? fileListEntries(folder, files.pattern()) : std::nullopt;
    if (!names) {
        // A folder that cannot be listed: the lists stay where they were.
        folders.setListIndex(indexOf(folders.entries(), folders.path()));
        return false;
    }
    // Copied, because the entries are moved into the list two lines further on and the name is
    // needed until the end.
    const std::string current = listing->entries[listing->current];
    folders.setPath(current);
    folders.setEntries(std::move(listing->entries));
    folders.setListIndex(static_cast<int>(listing->current));

    const std::string drive = driveOf(current);
    driveFolders_[drive] = current;
    platform::Control& drivesList = w.driveList();
    // A folder can lie on another drive than the one shown, for instance below a different mount
    // point; the drive list then follows it.
    if (drivesList.path() != drive) {
        drivesList.setPath(drive);
        drivesList.setListIndex(indexOf(drivesList.entries(), drive));
    }

    files.setPath(current);
    files.setEntries(*names);
    context_.state().setShowIndex(0);
    // The callback keeps a pointer to this object, which must therefore live as long as the watch.
    context_.desktop().files().watchFolder(current, [this] { folderContentChanged(); });
    return true;
}

// Keeps the selection by name, since its index may shift: with b selected in a, b, a new file aa
// moves it from 1 to 2. If the selected file is gone, indexOf gives -1 and nothing is selected.
void BrowserLists::folderContentChanged() {
    platform::Control& files = context_.browser().fileList();
    const int index = files.listIndex();
    // A copy: the entries it comes from are replaced.
    const std::string selected =
        index >= 0 ? files.entries()[static_cast<std::size_t>(index)] : std::string();
    if (!refreshFiles(files.path()))
        return;
    if (!selected.empty())
        files.setListIndex(indexOf(files.entries(), selected));
}

// Refills only the file list, and leaves it untouched when the folder cannot be listed. Folder
// list, drive and watch stay as they are, unlike in setFolder.
bool BrowserLists::refreshFiles(const std::string& folder) {
    platform::Control& files = context_.browser().fileList();
    auto names = fileListEntries(folder, files.pattern());
    if (!names)
        return false;
    files.setPath(folder);
    files.setEntries(std::move(*names));
    return true;
}

void BrowserLists::driveChanged() {
    const platform::Control& drives = context_.browser().driveList();
    const int index = drives.listIndex();
    if (index < 0)
        return;
    const std::string chosen = drives.entries()[static_cast<std::size_t>(index)];
    // Choosing the current drive does nothing. As setDrive sets the path before the index, a call
    // made in answer to that selection would also end here.
    if (chosen != drives.path())
        setDrive(chosen);
}

void BrowserLists::folderChanged() {
    const platform::Control& folders = context_.browser().folderList();
    const int index = folders.listIndex();
    if (index < 0)
        return;
    // A copy: moving to the folder replaces the entries it was chosen from.
    const std::string chosen = folders.entries()[static_cast<std::size_t>(index)];
    if (chosen != folders.path())
        setFolder(chosen);
}

}  // namespace viewer
