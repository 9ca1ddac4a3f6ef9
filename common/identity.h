#pragma once

#include <optional>
#include <string>

namespace common {

// Who a program is: chosen once at start-up from its product number.
struct AppIdentity {
    std::string title;
    std::string versionText;
    std::string baseName;
    std::string exeName;
};

inline constexpr int kCaptureProduct = 5;
inline constexpr int kViewerProduct = 2;

// The fixed application title that untitled message boxes of the capture program carry.
inline constexpr const char* kCaptureAppTitle = "grabbit";
// The viewer's untitled boxes carry its own name.
inline constexpr const char* kViewerAppTitle = "lumora";

// The row of a known product number, or nothing for any other number.
std::optional<AppIdentity> identityFor(int productNumber);

struct ProgramPaths {
    std::string programFolder;
    std::string settingsFile;
    std::string helpFile;
    std::string helpFlagFile;
};

// Derives the companion files from the executable's folder: one trailing "/" is dropped, so a
// program at the root gets an empty folder and "/GRABBIT.INI".
ProgramPaths computePaths(const std::string& executableFolder, const AppIdentity& identity);

}  // namespace common
