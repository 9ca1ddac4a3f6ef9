#pragma once

#include <string>

namespace platform {

// Help viewer command: look a keyword up.
inline constexpr int kHelpKey = 0x101;

class Help {
  public:
    virtual ~Help() = default;

    // Opens the help viewer on the file at the keyword and returns at once.
    virtual void showHelp(const std::string& file, int command, const std::string& keyword) = 0;
};

}  // namespace platform
