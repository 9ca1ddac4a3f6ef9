#pragma once

#include <string>
#include <string_view>

#include "common/identity.h"

namespace capture {

// Whether a file name is one of the series of `bitmapBase`: its name, 1 to 3 digits, ".BMP",
// compared without regard to case as the series files are found.
bool isSeriesFileName(std::string_view name, const std::string& bitmapBase);

// Removes what saves cut short by a crash left behind: the temporaries of the settings, help
// flag and path files in the program folder, and of the series' pictures in the series folder.
// Only the program's own names are touched.
void removeStaleTemporaries(const common::ProgramPaths& paths, const std::string& bitmapBase);

}  // namespace capture
