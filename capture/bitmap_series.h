#pragma once

#include <string>

namespace capture {

inline constexpr int kLastPictureNumber = 999;

// The number after `counter` in the series: 1 to 999, then 1 again.
int nextPictureNumber(int counter);

// The file of picture `number`: the base, the number without leading zeros, ".BMP".
std::string seriesFileName(const std::string& base, int number);

// The series base a chosen file name stands for: when the fourth character from the end is a
// dot, the name without its last four characters (a three-letter extension); else the name.
std::string seriesBase(const std::string& chosen);

// What the bitmap name command makes of a name the dialog returned.
enum class NameVerdict {
    Keep,    // the current base or an empty name: taken unchanged, the series goes on
    Accept,  // a new base: the series starts again at 1
    Reject,  // the user is told the rule, and the dialog proposes `name`
};

struct NameJudgement {
    NameVerdict verdict;
    std::string name;  // the base to take, or the proposal after a rejection
    friend bool operator==(const NameJudgement&, const NameJudgement&) = default;
};

// A base must leave room for the number: its file name at most six characters (seven when the
// name has no folder at all), not ending in a digit; a three-letter extension is dropped first.
NameJudgement judgeBitmapName(const std::string& chosen, const std::string& current);

}  // namespace capture
