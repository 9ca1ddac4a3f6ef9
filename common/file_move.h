#pragma once

#include <string>
#include <system_error>

namespace common {

// Moves a file to a new path, as file managers do: a rename on the same file system, and onto
// another one a copy that is read back and compared before the original goes. A name that
// already exists is refused. The file is never in two halves: until the copy holds all of it, it
// has no name, and when the original cannot be removed the copy goes again. The error says why
// it failed, and is empty on success.
std::error_code moveWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace common
