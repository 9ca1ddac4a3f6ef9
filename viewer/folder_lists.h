#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Control;
}

namespace viewer {

// What the folder list shows on a folder: the folders from the root down to it, then its
// subfolders sorted by name as file managers order them (see NameOrderKey), all as full paths; the
// folder itself is the entry at `current`, the last of the chain.
struct FolderListing {
    std::vector<std::string> entries;
    std::size_t current = 0;
};

// Nothing when the folder cannot be listed.
std::optional<FolderListing> folderListEntries(const std::string& folder);

// The names of the files of a folder that match the pattern, sorted by name as file managers
// order them: the locale's collation, capitals aside, numbers by their value. Names that begin with
// a dot are hidden, here and in the folder list. Nothing when the folder cannot be listed.
std::optional<std::vector<std::string>> fileListEntries(const std::string& folder,
                                                        const std::string& pattern);

// A pattern such as "*.bmp;*.wmf;*.ico": shell wildcards separated by ";", matched without
// regard to case.
bool matchesPattern(const std::string& name, const std::string& pattern);

// The full path of a name in a folder, without a doubled "/" at the root.
std::string pathInFolder(const std::string& folder, const std::string& name);

// The full path of the file list's selected entry, or empty when nothing is selected.
std::string selectedFilePath(const platform::Control& fileList);

// Left and Right: in the file list they move the selection as Up and Down do, and their release
// places the selected file in a slot.
bool isPlacingKey(int keyCode);

}  // namespace viewer
