#pragma once

#include <string>
#include <string_view>

namespace capture {

// The one-line path files beside the program ("bitmpath.txt", "wordpath.txt"): a command line
// in double quotes. The line is read whole between its first and its last quote, so that any
// command line, blanks and quotes included, reads back as it was typed; a line that is no
// quoted text gives its first field. Empty when there is none.
std::string parsePathFile(std::string_view content);
// A line break ends the line: what follows it is not kept.
std::string formatPathFile(std::string_view commandLine);

}  // namespace capture
