#include "viewer/viewer_settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "common/fields.h"
#include "common/files.h"

namespace viewer {

namespace {

bool parseFloat(std::string_view field, float& value) {
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    if (field.empty())
        return false;
    const char* end = field.data() + field.size();
    const auto result = std::from_chars(field.data(), end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// The fields of the whole file: a line end separates fields as a comma does, so the five may
// stand on one line or on several. A comma that ends a line is the separator already; blank
// lines hold no field.
std::vector<std::string> fieldsAcrossLines(std::string_view content) {
    std::vector<std::string> fields;
    for (const std::string& line : common::splitLines(content)) {
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::vector<std::string> parts = common::splitFields(line);
        if (parts.size() > 1 && parts.back().empty() && line.back() == ',')
            parts.pop_back();
        fields.insert(fields.end(), parts.begin(), parts.end());
    }
    return fields;
}

// The folder field: in double quotes as the file's rules have it, or as it stands when the
// quotes could not hold it (a folder name may hold a double quote on Linux).
std::string folderField(const std::string& folder) {
    if (!common::survivesQuoted(folder) && common::survivesUnquoted(folder))
        return folder;
    return common::quoted(folder);
}

}  // namespace

bool storableFolder(const std::string& folder) {
    return common::survivesQuoted(folder) || common::survivesUnquoted(folder);
}

ViewerSettings defaultViewerSettings(const std::string& programFolder) {
    ViewerSettings settings;
    settings.startFolder = programFolder;
    return settings;
}

std::optional<ViewerSettings> parseViewerSettings(std::string_view content) {
    const std::vector<std::string> fields = fieldsAcrossLines(content);
    if (fields.size() < 5)
        return std::nullopt;
    ViewerSettings settings;
    if (!parseFloat(fields[0], settings.intervalSeconds) ||
        !common::parseInt16(fields[1], settings.colourIndex) ||
        !common::parseInt16(fields[2], settings.loopMode) ||
        !common::parseInt16(fields[4], settings.hideFileName)) {
        return std::nullopt;
    }
    settings.startFolder = fields[3];
    return settings;
}

std::optional<float> parseIntervalText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    float value = 0;
    if (!parseFloat(text, value))
        return std::nullopt;
    return value;
}

std::string formatViewerSettings(const ViewerSettings& settings) {
    return formatInterval(settings.intervalSeconds) + "," + std::to_string(settings.colourIndex) +
           "," + std::to_string(settings.loopMode) + "," + folderField(settings.startFolder) + "," +
           std::to_string(settings.hideFileName) + common::kCrLf;
}

std::string formatInterval(float seconds) {
    // Fixed notation: the shortest digits that read back the same, never an exponent. The
    // longest float so written, the smallest subnormal, takes 48 characters.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

int intervalMilliseconds(float seconds) {
    const float ms = std::floor(seconds * 1000.0f);
    if (!(ms > 0))
        return 0;
    if (ms >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(ms);
}

bool validColourIndex(int index) {
    return index >= 0 && index <= 15;
}

int nextColourIndex(int index) {
    return validColourIndex(index) && index < 15 ? index + 1 : 0;
}

}  // namespace viewer
