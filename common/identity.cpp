/*
 * Turns a product number into a fixed set of names, and an executable folder with such a set into
 * the paths of the companion files.
 */
#include "common/identity.h"

namespace common {

std::optional<AppIdentity> identityFor(int productNumber) {
    switch (productNumber) {
        case kCaptureProduct:
            return AppIdentity{"GRABBIT W95 and NT", " Ver. 9.00", "GRABBIT", "GRABBIT.EXE"};
        case kViewerProduct:
            return AppIdentity{"LUMORA W95 and NT", " Ver. 4.00", "LUMORA", "LUMORA.EXE"};
        default:
            return std::nullopt;
    }
}

ProgramPaths computePaths(const std::string& executableFolder, const AppIdentity& identity) {
    ProgramPaths paths;
    paths.programFolder = executableFolder;
    if (!paths.programFolder.empty() && paths.programFolder.back() == '/') {
        paths.programFolder.pop_back();
    }
    // The stem keeps its dot: "GRABBIT." + "INI".
    const std::string stem =
        identity.exeName.size() >= 3 ? identity.exeName.substr(0, identity.exeName.size() - 3) : "";
    // For "/opt/app/" and "GRABBIT.EXE" this is "/opt/app/GRABBIT.", so the settings file becomes
    // "/opt/app/GRABBIT.INI". The extensions differ in case, which matters where file names are
    // case-sensitive.
    const std::string base = paths.programFolder + "/" + stem;
    paths.settingsFile = base + "INI";
    paths.helpFile = base + "hlp";
    paths.helpFlagFile = base + "sys";
    return paths;
}

}  // namespace common
