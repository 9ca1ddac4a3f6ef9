#include "capture/capture_settings.h"

#include "common/fields.h"
#include "common/files.h"

namespace capture {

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
    return settings.bitmapBase + common::kCrLf + settings.textFile + common::kCrLf + values +
           common::kCrLf;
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
