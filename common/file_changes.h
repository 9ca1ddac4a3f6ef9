#pragma once

#include <string>
#include <system_error>

namespace common {

// Moves a file to a new path on the same file system. A name that already exists is refused:
// rename() would silently replace it. Both paths are taken as given; the error says why it
// failed, and is empty on success.
std::error_code renameWithoutReplacing(const std::string& from, const std::string& to);

// Removes a file for good, past any trash; a folder is refused.
std::error_code deletePermanently(const std::string& path);

}  // namespace common
