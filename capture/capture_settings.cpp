#include "capture/capture_settings.h"

#include "common/fields.h"
#include "common/files.h"

namespace capture {

namespace {

// Lines 1 and 2 hold the path as it stands, which older files and readers rely on; only a path
// that would not read back so is written in double quotes.
std::string pathLine(std::string_view path) {
    // Nothing after a line break can stay on this line, and keeping it would shift the lines
    // after it: the eight values would be lost with the file.
    const std::string_view line = path.substr(0, path.find('\n'));
    if (!common::survivesUnquoted(line) && common::survivesQuoted(line))
        return common::quoted(line);
    // A path that neither form holds (a double quote where quotes are needed, or at its start)
    // is written as it stands, as this file always was: no escape that the reader does not
    // know, the three lines stay intact, and what it reads back as follows the reader's rules.
    return std::string(line);
}

}  // namespace

CaptureSettings defaultCaptureSettings(const std::string& programFolder) {
    return {programFolder + "/screen", programFolder + "/screen.TXT", {0, 1, 0, 0, 1, 1, 1, 1}};
}

std::optional<CaptureSettings> parseCaptureSettings(std::string_view content) {
    const auto lines = common::splitLines(content);
    if (lines.size() < 3)
        return std::nullopt;
    CaptureSettings settings;
    settings.bitmapBase = common::firstField(lines[0]);
    settings.textFile = common::firstField(lines[1]);
    const auto fields = common::splitFields(lines[2]);
    if (fields.size() < kValueCount)
        return std::nullopt;
    for (int i = 0; i < kValueCount; ++i) {
        if (!common::parseInt16(fields[i], settings.values[i]))
            return std::nullopt;
    }
    return settings;
}

std::string formatCaptureSettings(const CaptureSettings& settings) {
    std::string values;
    for (int i = 0; i < kValueCount; ++i) {
        if (i > 0)
            values += ',';
        values += std::to_string(settings.values[i]);
    }
    return pathLine(settings.bitmapBase) + common::kCrLf + pathLine(settings.textFile) +
           common::kCrLf + values + common::kCrLf;
}

std::optional<int> parseHelpFlag(std::string_view content) {
    const auto lines = common::splitLines(content);
    int value = 0;
    if (lines.empty() || !common::parseInt16(common::firstField(lines[0]), value)) {
        return std::nullopt;
    }
    return value;
}

std::string formatHelpFlag(int value) {
    return std::to_string(value) + common::kCrLf;
}

}  // namespace capture
