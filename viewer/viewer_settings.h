#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace viewer {

// The viewer's stored settings: LUMORA.INI holds them as one line in this order.
struct ViewerSettings {
    float intervalSeconds = 3;
    int colourIndex = 3;
    int loopMode = 1;
    std::string startFolder;
    int hideFileName = 0;
    friend bool operator==(const ViewerSettings&, const ViewerSettings&) = default;
};

ViewerSettings defaultViewerSettings(const std::string& programFolder);

// The five fields, on one line or across several, or nothing when a field is missing or a
// number field is no number.
std::optional<ViewerSettings> parseViewerSettings(std::string_view content);

// A number of seconds as typed: blanks and line ends around it are allowed; nothing when the
// text is no number.
std::optional<float> parseIntervalText(std::string_view text);

// One line ended by CR LF: 3,3,1,"/opt/lumora",0. A folder that double quotes cannot hold is
// written as it stands.
std::string formatViewerSettings(const ViewerSettings& settings);

// Whether the file can hold the folder so that it reads back: neither way holds a folder with a
// double quote and a comma, for one.
bool storableFolder(const std::string& folder);

// The shortest decimal text that reads back as the same single-precision number, always with
// "." whatever the locale: 3, 2.5, 0.0015.
std::string formatInterval(float seconds);

// The show timer's interval: the whole part of seconds x 1000, worked out in single precision
// as the stored number is, and kept within what a timer takes.
int intervalMilliseconds(float seconds);

bool validColourIndex(int index);

// The colour after an index: 15 is followed by 0, and so is an index the palette does not have.
int nextColourIndex(int index);

}  // namespace viewer
