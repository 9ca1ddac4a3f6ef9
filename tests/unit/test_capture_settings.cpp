/*
 * Checks the text format of the two settings files: three lines with the bitmap base, the text
 * file path and eight values, and the single number of the help flag. Reading is all or nothing,
 * so a missing line or a bad value gives no result instead of a partly filled one. Written text is
 * also read back, to show which paths survive the round trip.
 */
#include <gtest/gtest.h>

#include "capture/capture_settings.h"

namespace {

using capture::CaptureSettings;
using capture::parseCaptureSettings;

// An expected nullopt means that the whole text must be refused.
struct ReadCase {
    const char* name;
    std::string content;
    std::optional<CaptureSettings> expected;
};

// An unquoted path ends at its first comma and is trimmed, so "  /p/a b ,x" reads as "/p/a b";
// quotes keep the comma. Values need not be 0 or 1, but must fit 16 bits: 7 and -1 pass, 99999
// does not. A ninth value is ignored.
TEST(CaptureSettingsTest, ReadingTheThreeLines) {
    const ReadCase cases[] = {
        {"defaults", "/p/screen\r\n/p/screen.TXT\r\n0,1,0,0,1,1,1,1\r\n",
         CaptureSettings{"/p/screen", "/p/screen.TXT", {0, 1, 0, 0, 1, 1, 1, 1}}},
        {"LF only and no last line end", "/p/a\n/p/b.txt\n1,0,0,1,1,0,0,0",
         CaptureSettings{"/p/a", "/p/b.txt", {1, 0, 0, 1, 1, 0, 0, 0}}},
        {"paths end at a comma and lose blanks",
         "  /p/a b ,x\r\n\"/p/q,r.txt\"\r\n0,0,0,0,0,0,0,0\r\n",
         CaptureSettings{"/p/a b", "/p/q,r.txt", {0, 0, 0, 0, 0, 0, 0, 0}}},
        {"other values are kept as read", "/a\r\n/b\r\n2,-1,0,0,7,1,1,1,9\r\n",
         CaptureSettings{"/a", "/b", {2, -1, 0, 0, 7, 1, 1, 1}}},
        {"five values", "/a\r\n/b\r\n0,1,0,0,1\r\n", std::nullopt},
        {"missing line", "/a\r\n/b\r\n", std::nullopt},
        {"empty", "", std::nullopt},
        {"non-numeric value", "/a\r\n/b\r\n0,1,x,0,1,1,1,1\r\n", std::nullopt},
        {"empty value", "/a\r\n/b\r\n0,1,,0,1,1,1,1\r\n", std::nullopt},
        {"value beyond 16 bits", "/a\r\n/b\r\n0,1,0,0,1,1,1,99999\r\n", std::nullopt},
        {"binary", std::string("\x00\xff\r\n\x01", 5), std::nullopt},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(parseCaptureSettings(c.content), c.expected) << c.name;
    }
}

TEST(CaptureSettingsTest, WrittenAsThreeCrLfLines) {
    const auto defaults = capture::defaultCaptureSettings("/opt/g");
    EXPECT_EQ(capture::formatCaptureSettings(defaults),
              "/opt/g/screen\r\n/opt/g/screen.TXT\r\n0,1,0,0,1,1,1,1\r\n");
    EXPECT_EQ(parseCaptureSettings(capture::formatCaptureSettings(defaults)), defaults);
    EXPECT_EQ(capture::defaultCaptureSettings("").bitmapBase, "/screen");
}

TEST(CaptureSettingsTest, PathsAreQuotedOnlyWhereTheyWouldNotReadBack) {
    // line is the text expected in the file and readBack what the parser makes of it. readBack
    // differs from path only in the last three cases.
    const struct {
        const char* name;
        std::string path;
        std::string line;
        std::string readBack;
    } cases[] = {
        {"plain, byte for byte", "/home/me/shots 2026/screen", "/home/me/shots 2026/screen",
         "/home/me/shots 2026/screen"},
        {"a quote inside stays unquoted", "/home/me/\"best\"/screen", "/home/me/\"best\"/screen",
         "/home/me/\"best\"/screen"},
        {"empty", "", "", ""},
        {"comma", "/home/me/shots, 2026/screen", "\"/home/me/shots, 2026/screen\"",
         "/home/me/shots, 2026/screen"},
        {"leading blank", " /shots/screen", "\" /shots/screen\"", " /shots/screen"},
        {"trailing blank", "/shots/screen ", "\"/shots/screen \"", "/shots/screen "},
        {"tab", "/shots/screen\t", "\"/shots/screen\t\"", "/shots/screen\t"},
        // No form holds these; the line is the path as it stands and reads back by the rules.
        {"comma and quote", "/a, \"b\"/screen", "/a, \"b\"/screen", "/a"},
        {"begins with a quote", "\"a\"b", "\"a\"b", "a"},
        {"line break ends the line", "/a,b\nc", "\"/a,b\"", "/a,b"},
    };
    for (const auto& c : cases) {
        // The same path fills both path lines, so each case checks the quoting of both.
        const CaptureSettings settings{c.path, c.path, {1, 0, 0, 1, 1, 0, 0, 0}};
        const std::string file = capture::formatCaptureSettings(settings);
        EXPECT_EQ(file, c.line + "\r\n" + c.line + "\r\n1,0,0,1,1,0,0,0\r\n") << c.name;
        EXPECT_EQ(parseCaptureSettings(file),
                  (CaptureSettings{c.readBack, c.readBack, settings.values}))
            << c.name;
    }
}

// Only the first line counts: "7" followed by more lines gives 7, while an empty line before the 1
// gives no value.
TEST(CaptureSettingsTest, HelpFlag) {
    EXPECT_EQ(capture::parseHelpFlag("1\r\n"), 1);
    EXPECT_EQ(capture::parseHelpFlag("0"), 0);
    EXPECT_EQ(capture::parseHelpFlag("7\r\nextra\r\n"), 7);
    EXPECT_EQ(capture::parseHelpFlag(""), std::nullopt);
    EXPECT_EQ(capture::parseHelpFlag("yes\r\n"), std::nullopt);
    EXPECT_EQ(capture::parseHelpFlag("\r\n1\r\n"), std::nullopt);
    EXPECT_EQ(capture::formatHelpFlag(1), "1\r\n");
}

}  // namespace
