#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Modifier bits of one keystroke.
inline constexpr int kKeyShift = 1;
inline constexpr int kKeyControl = 2;
inline constexpr int kKeyAlt = 4;

// One key pressed with its modifiers: either a named key ("ENTER", "TAB", "F4", ...) or one
// character (UTF-8).
struct KeyStroke {
    int modifiers = 0;
    std::string name;
    std::string character;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// Parses the key notation that programs send keys in: "+" Shift, "^" Ctrl, "%" Alt for the next
// key or the group in parentheses after it, "~" Enter, "{NAME}" a named key, "{NAME n}" it n
// times, "{+}" and the like a literal special character. Names are matched without regard to
// case. Nothing for malformed notation or an unknown name.
std::optional<std::vector<KeyStroke>> parseKeyNotation(std::string_view keys);

}  // namespace common
