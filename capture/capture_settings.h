#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace capture {

// The eight 0/1 values of line 3, in the order the file keeps them.
enum SettingsValue {
    kOutPrint,
    kOutSave,
    kOutBoth,
    kOutGraphic,
    kCaptureText,
    kOverwritePrompt,
    kCaptureImage,
    kStampText,
    kValueCount
};

struct CaptureSettings {
    std::string bitmapBase;
    std::string textFile;
    std::array<int, kValueCount> values{};
    friend bool operator==(const CaptureSettings&, const CaptureSettings&) = default;
};

CaptureSettings defaultCaptureSettings(const std::string& programFolder);

// The three lines of GRABBIT.INI; nothing when a line is missing, line 3 holds fewer than eight
// values, or a value is not a 16-bit integer.
std::optional<CaptureSettings> parseCaptureSettings(std::string_view content);

// The three lines ended by CR LF; a path is quoted only where it would not read back unquoted
// (a comma, a blank or tab at either end).
std::string formatCaptureSettings(const CaptureSettings& settings);

// GRABBIT.sys: the online-help flag on its first line; nothing when it holds no readable value.
std::optional<int> parseHelpFlag(std::string_view content);
std::string formatHelpFlag(int value);

}  // namespace capture
