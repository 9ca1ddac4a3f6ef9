/*
 * Lists a folder once in the constructor and answers lookups from memory, so entries added or
 * removed later go unnoticed. The set of exact names is asked first, then the map from case key to
 * the name as spelled on disk.
 */
#include "common/folder_names.h"

#include <filesystem>
#include <system_error>

#include "common/files.h"
#include "common/text_case.h"

namespace common {

namespace fs = std::filesystem;

FolderNames::FolderNames(const std::string& folder)
    : folder_(resolveName(folder.empty() ? "." : folder)) {
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        exact_.insert(name);
        // try_emplace keeps the first name listed under a key; later names with the same key
        // remain reachable by their exact spelling.
        byKey_.try_emplace(caseKey(name), name);
    }
}

std::optional<std::string> FolderNames::find(const std::string& name) const {
    if (exact_.count(name) > 0)
        return (fs::path(folder_) / name).string();
    const auto it = byKey_.find(caseKey(name));
    if (it == byKey_.end())
        return std::nullopt;
    return (fs::path(folder_) / it->second).string();
}

}  // namespace common
