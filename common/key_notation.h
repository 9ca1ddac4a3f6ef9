#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace common {

// Modifier bits of one keystroke.
inline constexpr int kKeyShift = 1;
inline constexpr int kKeyControl = 2;
inline constexpr int kKeyAlt = 4;

// The keys that the notation names in braces. Their names live beside the parser; the key
// sender maps each to the keyboard, and the compiler asks it for every key added here.
enum class NamedKey {
    Backspace,
    Break,
    CapsLock,
    Delete,
    Down,
    End,
    Enter,
    Escape,
    Help,
    Home,
    Insert,
    Left,
    NumLock,
    PageDown,
    PageUp,
    Right,
    ScrollLock,
    Tab,
    Up,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    F16,
};

// One key pressed with its modifiers: a named key or one character (UTF-8).
struct KeyStroke {
    int modifiers = 0;
    std::variant<NamedKey, std::string> key;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// Parses the key notation that programs send keys in: "+" Shift, "^" Ctrl, "%" Alt for the next
// key or the group in parentheses after it, "~" Enter, "{NAME}" a named key, "{NAME n}" it n
// times, "{+}" and the like a literal special character. Names are matched without regard to
// case. Nothing for malformed notation or an unknown name.
std::optional<std::vector<KeyStroke>> parseKeyNotation(std::string_view keys);

// The keystrokes that type a text literally: each character as itself, a line feed as Enter, a
// tab as Tab. Nothing when the text holds another control character, which no key types.
std::optional<std::vector<KeyStroke>> literalKeyStrokes(std::string_view text);

}  // namespace common
