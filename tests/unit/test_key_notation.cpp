/*
 * Two readers turn text into lists of key strokes, each a modifier mask with either a character or
 * a named key, and the tables here fix what they accept. parseKeyNotation gives signs, braces and
 * parentheses a meaning, while literalKeyStrokes takes the same characters as themselves. Both
 * refuse a text as a whole by returning an empty optional. An empty text is no failure: it gives
 * an empty list.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "common/key_notation.h"

namespace {

using common::KeyStroke;
using common::NamedKey;
using common::parseKeyNotation;
using Keys = std::vector<KeyStroke>;

constexpr int kCtrl = common::kKeyControl;
constexpr int kAlt = common::kKeyAlt;
constexpr int kShift = common::kKeyShift;

TEST(KeyNotationTest, ReadsModifiersNamesAndGroups) {
    struct Case {
        const char* keys;
        Keys expected;
    };
    // A modifier reaches just the next key, so %fo is Alt+f and a plain o; parentheses spread it
    // over a group, as in +(ab)c. Braces name a key, repeat it by a number, or quote a sign that
    // otherwise has a meaning, the closing brace included.
    const Case cases[] = {
        {"^v", {{kCtrl, "v"}}},
        {"%fo", {{kAlt, "f"}, {0, "o"}}},
        {"{ENTER}", {{0, NamedKey::Enter}}},
        {"{enter}~", {{0, NamedKey::Enter}, {0, NamedKey::Enter}}},
        {"+(ab)c", {{kShift, "a"}, {kShift, "b"}, {0, "c"}}},
        {"^%{DEL}", {{kCtrl | kAlt, NamedKey::Delete}}},
        {"{TAB 3}", {{0, NamedKey::Tab}, {0, NamedKey::Tab}, {0, NamedKey::Tab}}},
        {"{+}{}}{{}", {{0, "+"}, {0, "}"}, {0, "{"}}},
        {"{F4}", {{0, NamedKey::F4}}},
        {"\xc3\xa9", {{0, "\xc3\xa9"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto parsed = parseKeyNotation(c.keys);
        // The result is dereferenced next, so a refusal has to stop the test here.
        ASSERT_TRUE(parsed.has_value()) << c.keys;
        EXPECT_EQ(*parsed, c.expected) << c.keys;
    }
}

TEST(KeyNotationTest, EveryNameAndAliasInAnyCase) {
    const struct {
        const char* name;
        NamedKey key;
    } cases[] = {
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
        {"F9", NamedKey::F9},
        {"F10", NamedKey::F10},
        {"F16", NamedKey::F16},
    };
    for (const auto& c : cases) {
        std::string lower = c.name;
        // tolower is undefined for negative values, hence the cast through unsigned char before
        // the call.
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (const std::string& name : {std::string(c.name), lower}) {
            // Modifier and repeat count are combined with each name: ^{DEL 2} must give
            // Ctrl+Delete twice, so the modifier holds for both repetitions.
            EXPECT_EQ(parseKeyNotation("^{" + name + " 2}"), (Keys{{kCtrl, c.key}, {kCtrl, c.key}}))
                << name;
        }
    }
}

TEST(KeyNotationTest, RefusesMalformedNotation) {
    // Several entries are near misses: F0 and F17 lie just outside F1 to F16, BKS resembles two
    // real aliases, and the last is the first byte of a two-byte UTF-8 character without its
    // second.
    for (const char* keys : {"^", "{ENTER", "{NOSUCHKEY}", "{F0}", "{F17}", "{BKS}", "(ab", "a)",
                             "{}", "{TAB x}", "\xc3"}) {
        EXPECT_FALSE(parseKeyNotation(keys).has_value()) << keys;
    }
}

}  // namespace

namespace {

using common::literalKeyStrokes;

TEST(LiteralKeysTest, EveryCharacterIsItselfWhatTheNotationWouldMakeOfIt) {
    // Builds one stroke without modifiers from each entry. An entry is a string because one
    // character can take several UTF-8 bytes.
    const auto chars = [](std::initializer_list<const char*> list) {
        Keys out;
        for (const char* c : list)
            out.push_back({0, std::string(c)});
        return out;
    };
    EXPECT_EQ(literalKeyStrokes("/a b+^%~(){}[]"),
              chars({"/", "a", " ", "b", "+", "^", "%", "~", "(", ")", "{", "}", "[", "]"}));
    // Five bytes make two strokes: the first character takes two bytes and the second three.
    EXPECT_EQ(literalKeyStrokes("\xc3\xa9\xe2\x82\xac"), chars({"\xc3\xa9", "\xe2\x82\xac"}));
    // Line feed and tab are the control characters with a key of their own, Enter and Tab.
    EXPECT_EQ(literalKeyStrokes("a\nb\t"), (Keys{{0, std::string("a")},
                                                 {0, NamedKey::Enter},
                                                 {0, std::string("b")},
                                                 {0, NamedKey::Tab}}));
    EXPECT_EQ(literalKeyStrokes(""), Keys{});
    // Other control characters, a carriage return among them, make the whole text fail, even with
    // ordinary letters around them.
    for (const char* text : {"a\rb", "\x01", "a\x7f"})
        EXPECT_FALSE(literalKeyStrokes(text).has_value()) << text;
}

}  // namespace
