#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace common {

// The entries of one folder, listed once, for resolving many names in it the way resolveName
// does: the exact name when it is there, else the first entry that matches ignoring case.
// Looking up the 999 names of a series stays one listing, however large the folder.
class FolderNames {
  public:
    // The folder is resolved first; a folder that cannot be listed holds no names.
    explicit FolderNames(const std::string& folder);

    // The full path of the entry the name stands for; nothing when the folder has none.
    std::optional<std::string> find(const std::string& name) const;

  private:
    std::string folder_;
    std::unordered_set<std::string> exact_;
    std::unordered_map<std::string, std::string> byKey_;
};

}  // namespace common
