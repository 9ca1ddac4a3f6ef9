/*
 * Turns text into key strokes in two ways: parseKeyNotation understands modifiers, groups and
 * braces, while literalKeyStrokes takes each character as itself. The notation is read by a
 * recursive parser with one cursor that only moves forward; `item` handles a key, modifier or
 * group and leaves braces to `braced`. A single malformed part refuses the whole text, and the
 * strokes gathered until then are dropped, so a caller never gets half a sequence.
 */
#include "common/key_notation.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace common {

namespace {

struct KeyName {
    std::string_view name;
    NamedKey key;
};

// Each key under its name, then under the other names it also goes by.
constexpr KeyName kKeyNames[] = {
    {"BACKSPACE", NamedKey::Backspace},
    {"BS", NamedKey::Backspace},
    {"BKSP", NamedKey::Backspace},
    {"BREAK", NamedKey::Break},
    {"CAPSLOCK", NamedKey::CapsLock},
    {"DELETE", NamedKey::Delete},
    {"DEL", NamedKey::Delete},
    {"DOWN", NamedKey::Down},
    {"END", NamedKey::End},
    {"ENTER", NamedKey::Enter},
    {"ESC", NamedKey::Escape},
    {"HELP", NamedKey::Help},
    {"HOME", NamedKey::Home},
    {"INSERT", NamedKey::Insert},
    {"INS", NamedKey::Insert},
    {"LEFT", NamedKey::Left},
    {"NUMLOCK", NamedKey::NumLock},
    {"PGDN", NamedKey::PageDown},
    {"PGUP", NamedKey::PageUp},
    {"RIGHT", NamedKey::Right},
    {"SCROLLLOCK", NamedKey::ScrollLock},
    {"TAB", NamedKey::Tab},
    {"UP", NamedKey::Up},
    {"F1", NamedKey::F1},
    {"F2", NamedKey::F2},
    {"F3", NamedKey::F3},
    {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},
    {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},
    {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},
    {"F10", NamedKey::F10},
    {"F11", NamedKey::F11},
    {"F12", NamedKey::F12},
    {"F13", NamedKey::F13},
    {"F14", NamedKey::F14},
    {"F15", NamedKey::F15},
    {"F16", NamedKey::F16},
};

// The comparison is exact and the table is in capitals, so the caller must pass the name in
// capitals.
std::optional<NamedKey> namedKey(std::string_view upperName) {
    const auto found = std::ranges::find(kKeyNames, upperName, &KeyName::name);
    if (found == std::end(kKeyNames))
        return std::nullopt;
    return found->key;
}

// Characters that mean something in the notation and are typed only inside braces.
constexpr std::string_view kSpecial = "+^%~(){}[]";

std::string upper(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because toupper is undefined for negative values, which bytes
    // above 0x7f may be as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// Judges by the first byte alone and does not look at the bytes that follow: 0xc3 gives 2, 0xe2
// gives 3. A stray continuation byte such as 0x80 counts as one.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xf0)
        return 4;
    if (lead >= 0xe0)
        return 3;
    if (lead >= 0xc0)
        return 2;
    return 1;
}

class Parser {
  public:
    explicit Parser(std::string_view keys) : keys_(keys) {}

    bool parse(std::vector<KeyStroke>& out) {
        while (pos_ < keys_.size()) {
            // Modifiers do not carry over from one item to the next. Each successful item moves
            // the cursor, so the loop ends.
            if (!item(0, out))
                return false;
        }
        return true;
    }

  private:
    // One key or group, with the modifiers collected in front of it.
    bool item(int modifiers, std::vector<KeyStroke>& out) {
        // Reached when the text ends after a modifier: "^" alone is refused.
        if (pos_ >= keys_.size())
            return false;
        const char c = keys_[pos_];
        if (c == '+' || c == '^' || c == '%') {
            ++pos_;
            const int bit = c == '+' ? kKeyShift : c == '^' ? kKeyControl : kKeyAlt;
            // The recursion gathers modifiers until a key or group takes them: "^+a" gives one "a"
            // with both bits set. Repeating a modifier changes nothing.
            return item(modifiers | bit, out);
        }
        if (c == '(') {
            ++pos_;
            while (pos_ < keys_.size() && keys_[pos_] != ')') {
                // Each member gets the group's modifiers and may add its own: "+(a^b)c" gives
                // shift "a", shift and control "b", then a plain "c".
                if (!item(modifiers, out))
                    return false;
            }
            // The text ended before the group was closed.
            if (pos_ >= keys_.size())
                return false;
            ++pos_;
            return true;
        }
        if (c == '{')
            return braced(modifiers, out);
        if (c == '~') {
            ++pos_;
            out.push_back({modifiers, NamedKey::Enter});
            return true;
        }
        // Of the special characters only ")", "}", "[" and "]" get this far, and on their own they
        // have no meaning.
        if (kSpecial.find(c) != std::string_view::npos)
            return false;
        const std::size_t length = utf8Length(static_cast<unsigned char>(c));
        if (pos_ + length > keys_.size())
            return false;
        out.push_back({modifiers, std::string(keys_.substr(pos_, length))});
        pos_ += length;
        return true;
    }

    bool braced(int modifiers, std::vector<KeyStroke>& out) {
        // "{}}" types a closing brace: the first character inside the braces is always content.
        const std::size_t start = pos_ + 1;
        if (start >= keys_.size())
            return false;
        // The search skips the first character inside: in "{}}" it starts at index 2 and leaves
        // "}" as the body, while "{}" finds no end and is refused.
        const std::size_t close = keys_.find('}', start + 1);
        if (close == std::string_view::npos)
            return false;
        std::string_view body = keys_.substr(start, close - start);
        pos_ = close + 1;
        int count = 1;
        // The last blank separates a repeat count: "{LEFT 3}" gives three strokes. A blank at
        // index 0 is content, so "{ }" types a space and "{  3}" types three.
        const std::size_t blank = body.rfind(' ');
        if (blank != std::string_view::npos && blank > 0) {
            const std::string_view digits = body.substr(blank + 1);
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), count);
            // The count must be all digits to the end, so "{a }" is refused. Zero is accepted and
            // gives no stroke.
            if (error != std::errc{} || end != digits.data() + digits.size() || count < 0) {
                return false;
            }
            body = body.substr(0, blank);
        }
        if (body.empty())
            return false;
        KeyStroke stroke{modifiers, std::string(body)};
        // A body of exactly one character is typed as text, even if it takes several bytes;
        // anything longer must be a key name in any case, such as "{f1}".
        if (body.size() != utf8Length(static_cast<unsigned char>(body.front()))) {
            const auto key = namedKey(upper(body));
            if (!key)
                return false;
            stroke.key = *key;
        }
        for (int i = 0; i < count; ++i)
            out.push_back(stroke);
        return true;
    }

    std::string_view keys_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<KeyStroke>> parseKeyNotation(std::string_view keys) {
    std::vector<KeyStroke> out;
    // The parser may have added strokes before it failed; returning nothing discards them.
    if (!Parser(keys).parse(out))
        return std::nullopt;
    return out;
}

std::optional<std::vector<KeyStroke>> literalKeyStrokes(std::string_view text) {
    std::vector<KeyStroke> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        // Only these two control characters have a key to stand for them; the others, carriage
        // return included, refuse the whole text.
        if (lead == '\n' || lead == '\t') {
            out.push_back({0, lead == '\n' ? NamedKey::Enter : NamedKey::Tab});
            ++pos;
            continue;
        }
        if (lead < 0x20 || lead == 0x7f)
            return std::nullopt;
        // A sequence cut at the end is kept as it is: the key sender refuses what is no character.
        const std::size_t length = std::min(utf8Length(lead), text.size() - pos);
        // Characters such as "+" or "{" are passed on as text here, without modifiers.
        out.push_back({0, std::string(text.substr(pos, length))});
        pos += length;
    }
    return out;
}

}  // namespace common
