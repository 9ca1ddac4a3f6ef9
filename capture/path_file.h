#pragma once

#include <string>
#include <string_view>

namespace capture {

// The one-line path files beside the program ("bitmpath.txt"): a command line as a quoted field.
// The first field of the first line; empty when there is none.
std::string parsePathFile(std::string_view content);
std::string formatPathFile(std::string_view commandLine);

}  // namespace capture
