#include <gtest/gtest.h>

#include "common/key_notation.h"

namespace {

using common::KeyStroke;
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
    const Case cases[] = {
        {"^v", {{kCtrl, "", "v"}}},
        {"%fo", {{kAlt, "", "f"}, {0, "", "o"}}},
        {"{ENTER}", {{0, "ENTER", ""}}},
        {"{enter}~", {{0, "ENTER", ""}, {0, "ENTER", ""}}},
        {"+(ab)c", {{kShift, "", "a"}, {kShift, "", "b"}, {0, "", "c"}}},
        {"^%{DEL}", {{kCtrl | kAlt, "DELETE", ""}}},
        {"{TAB 3}", {{0, "TAB", ""}, {0, "TAB", ""}, {0, "TAB", ""}}},
        {"{+}{}}{{}", {{0, "", "+"}, {0, "", "}"}, {0, "", "{"}}},
        {"{F4}", {{0, "F4", ""}}},
        {"\xc3\xa9", {{0, "", "\xc3\xa9"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto parsed = parseKeyNotation(c.keys);
        ASSERT_TRUE(parsed.has_value()) << c.keys;
        EXPECT_EQ(*parsed, c.expected) << c.keys;
    }
}

TEST(KeyNotationTest, RefusesMalformedNotation) {
    for (const char* keys : {"^", "{ENTER", "{NOSUCHKEY}", "(ab", "a)", "{}", "{TAB x}", "\xc3"}) {
        EXPECT_FALSE(parseKeyNotation(keys).has_value()) << keys;
    }
}

}  // namespace
