/*
 * Reads folders from the disk and turns them into the sorted entries that the folder and file
 * lists show. Both listings go through one helper that reads, filters and sorts; the folder
 * listing then puts the chain of parents before the names. Nothing is kept between calls, so a
 * change on disk shows only when the entries are asked for again. A folder that cannot be opened
 * gives nothing, which a caller can tell from the empty list of an empty folder.
 */
#include "viewer/folder_lists.h"

#include <fnmatch.h>

#include <filesystem>
#include <sstream>

#include "platform/control.h"
#include "platform/events.h"
#include "viewer/name_order.h"

namespace viewer {

namespace fs = std::filesystem;

namespace {

// The names in a folder that pass the filter, or nothing when the folder cannot be read. Names
// that begin with a dot are hidden, as in every file chooser.
template <typename Keep>
std::optional<std::vector<std::string>> namesIn(const std::string& folder, Keep keep) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            return std::nullopt;
        std::string name = it->path().filename().string();
        if (!name.starts_with('.') && keep(*it))
            names.push_back(std::move(name));
    }
    sortNames(names);
    return names;
}

}  // namespace

std::optional<FolderListing> folderListEntries(const std::string& folder) {
    // The chain below is built from the root, so a relative path is refused before the disk is
    // read.
    if (folder.empty() || folder.front() != '/')
        return std::nullopt;
    auto subfolders = namesIn(folder, [](const fs::directory_entry& entry) {
        // With an error code, an entry whose type cannot be read counts as no folder instead of
        // throwing out of the whole listing. Links are followed, so a link to a folder is listed
        // as one.
        std::error_code ec;
        return entry.is_directory(ec);
    });
    if (!subfolders)
        return std::nullopt;
    std::vector<std::string> entries{"/"};
    // For "/data/tmp/../shots/" the normal form is "/data/shots/", and the chain becomes "/",
    // "/data", "/data/shots". The trailing slash yields an empty last part, which the loop skips.
    const fs::path path = fs::path(folder).lexically_normal();
    fs::path chain = "/";
    for (const fs::path& part : path.relative_path()) {
        if (part.empty())
            continue;
        chain /= part;
        entries.push_back(chain.string());
    }
    // The index is taken before the subfolders are added, so it points at the folder itself: 2 for
    // "/data/shots". The subfolders go into the listing's own copy, which leaves entries.back() as
    // that folder throughout the loop.
    FolderListing listing{entries, entries.size() - 1};
    for (const std::string& name : *subfolders)
        listing.entries.push_back(pathInFolder(entries.back(), name));
    return listing;
}

std::optional<std::vector<std::string>> fileListEntries(const std::string& folder,
                                                        const std::string& pattern) {
    return namesIn(folder, [&pattern](const fs::directory_entry& entry) {
        // Whatever is not a folder passes this test, including a link whose target is gone.
        std::error_code ec;
        return !entry.is_directory(ec) && matchesPattern(entry.path().filename().string(), pattern);
    });
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
    std::istringstream parts(pattern);
    std::string part;
    while (std::getline(parts, part, ';')) {
        // Parts are not trimmed: in "*.bmp; *.ico" the second part matches only names that begin
        // with a space.
        if (!part.empty() && ::fnmatch(part.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            return true;
    }
    return false;
}

std::string pathInFolder(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string selectedFilePath(const platform::Control& fileList) {
    const int index = fileList.listIndex();
    // A negative index means no selection and must be caught before the cast, which would turn it
    // into a huge position.
    if (index < 0)
        return "";
    return pathInFolder(fileList.path(), fileList.entries()[static_cast<std::size_t>(index)]);
}

bool isPlacingKey(int keyCode) {
    return keyCode == platform::key::kLeft || keyCode == platform::key::kRight;
}

}  // namespace viewer
