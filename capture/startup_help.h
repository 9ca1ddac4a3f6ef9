#pragma once

#include <array>
#include <string>

namespace capture {

// The five boxes shown at start-up while online help is on.
const std::array<std::string, 5>& startupHelpTexts();

// The hot-key box shown by a click on the program icon.
const std::string& hotKeyText();

}  // namespace capture
