/*
 * Decides which leftover temporaries may go, by the name of the file each one stands for. The
 * program folder is swept first, then the folder of the bitmap series, each with its own name
 * test. Matching names ignores case in both.
 */
#include "capture/stale_temporaries.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "common/file_replace.h"
#include "common/text_case.h"

namespace capture {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMostDigits = 3;

std::string fileName(const std::string& path) {
    return fs::path(path).filename().string();
}

std::string folderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

}  // namespace

bool isSeriesFileName(std::string_view name, const std::string& bitmapBase) {
    const std::string base = fileName(bitmapBase);
    constexpr std::string_view kExtension = ".BMP";
    // The size test comes first: it keeps the cuts below in range and leaves at least one
    // character for number.front(). With the base "shot", "shot12.bmp" leaves "12", while
    // "shot.bmp" is refused here.
    if (name.size() <= base.size() + kExtension.size() ||
        !common::equalIgnoringCase(name.substr(0, base.size()), base) ||
        !common::equalIgnoringCase(name.substr(name.size() - kExtension.size()), kExtension)) {
        return false;
    }
    const std::string_view number =
        name.substr(base.size(), name.size() - base.size() - kExtension.size());
    // The series numbers 1 to 999 as the program writes them: no leading zero.
    return number.size() <= kMostDigits && number.front() != '0' &&
           std::all_of(number.begin(), number.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

void removeStaleTemporaries(const common::ProgramPaths& paths, const std::string& bitmapBase) {
    // Configured paths are cut to bare names, so that they compare like the two fixed names beside
    // them.
    const std::array<std::string, 4> ownFiles{
        fileName(paths.settingsFile), fileName(paths.helpFlagFile), "bitmpath.txt", "wordpath.txt"};
    common::removeStaleTemporaries(paths.programFolder, [&ownFiles](std::string_view target) {
        return std::any_of(ownFiles.begin(), ownFiles.end(), [target](const std::string& own) {
            return common::equalIgnoringCase(target, own);
        });
    });
    common::removeStaleTemporaries(folderOf(bitmapBase), [&bitmapBase](std::string_view target) {
        return isSeriesFileName(target, bitmapBase);
    });
}

}  // namespace capture
