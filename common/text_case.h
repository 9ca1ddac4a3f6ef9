#pragma once

#include <string>
#include <string_view>

namespace common {

// File names and paths compared as the programs compare them: without regard to the case of
// ASCII letters, byte for byte otherwise.
bool equalIgnoringCase(std::string_view a, std::string_view b);
bool lessIgnoringCase(std::string_view a, std::string_view b);
// The name as those comparisons see it: equal names ignoring case give equal keys.
std::string caseKey(std::string_view name);

}  // namespace common
