#pragma once

#include <string>
#include <string_view>

namespace common {

// Appends a record of lines ended by CR LF, in one write, creating the file when missing. The
// record is in the file whole or not at all: a write that fails (a full disk) takes the file back
// to its length before it. A file that does not end with CR LF (a record cut short by a crash or
// a hand edit) gets one first, so no two records ever share a line. Only a regular file is
// appended to; false if it is none or opening, writing or closing fails.
bool appendRecord(const std::string& path, std::string_view record);

}  // namespace common
