/*
 * Checks the rules for numbered picture files and for the one-line file that stores a program's
 * path. Both are tested as plain functions from text or numbers to a result, without a desktop or
 * real files.
 */
#include <gtest/gtest.h>

#include "capture/bitmap_series.h"
#include "capture/path_file.h"

namespace {

using capture::judgeBitmapName;
using capture::NameJudgement;
using capture::NameVerdict;

// The number after 999 is 1, not 1000, and it goes into the name without leading zeros.
TEST(BitmapSeriesTest, NumbersRunFromOneTo999AndWrap) {
    EXPECT_EQ(capture::nextPictureNumber(0), 1);
    EXPECT_EQ(capture::nextPictureNumber(998), 999);
    EXPECT_EQ(capture::nextPictureNumber(999), 1);
    EXPECT_EQ(capture::seriesFileName("/caps/screen", 1), "/caps/screen1.BMP");
    EXPECT_EQ(capture::seriesFileName("/caps/screen", 999), "/caps/screen999.BMP");
}

struct NameCase {
    const char* chosen;
    NameJudgement expected;
};

// A dot four characters from the end cuts off the last four: "a.b.c" becomes "a". What remains
// after the folder may have six characters and must not end in a digit, so "sixsix.bmp" passes and
// "holiday" fails. The comparison with the current base minds upper and lower case.
TEST(BitmapSeriesTest, TheNamingRules) {
    const std::string current = "/grabbit/screen";
    const NameCase cases[] = {
        {"/caps/shot.bmp", {NameVerdict::Accept, "/caps/shot"}},
        {"/caps/shot2.bmp", {NameVerdict::Reject, "/caps/shot2.bmp"}},
        {"/caps/holiday.bmp", {NameVerdict::Reject, "/caps/holiday"}},
        {"/caps/holiday", {NameVerdict::Reject, "/caps/holiday"}},
        {"/caps/abc", {NameVerdict::Accept, "/caps/abc"}},
        {"/caps/a.b.c", {NameVerdict::Accept, "/caps/a"}},
        {"/caps/sixsix.bmp", {NameVerdict::Accept, "/caps/sixsix"}},
        {"/caps/shot0", {NameVerdict::Reject, "/caps/shot0"}},
        // The fourth character from the end decides, not the last dot.
        {"/caps/pic.jpeg", {NameVerdict::Reject, "/caps/pic.jpeg"}},
        {"/caps/pic.BMP", {NameVerdict::Accept, "/caps/pic"}},
        // Without any folder the name may have seven characters.
        {"sevenab", {NameVerdict::Accept, "sevenab"}},
        {"eightabc", {NameVerdict::Reject, "eightabc"}},
        // Characters, not bytes.
        {"/caps/\xc3\xa9t\xc3\xa9s\xc3\xa9",
         {NameVerdict::Accept, "/caps/\xc3\xa9t\xc3\xa9s\xc3\xa9"}},
        // The current base and an empty name are kept as they are, whatever the rules say.
        {"/grabbit/screen", {NameVerdict::Keep, "/grabbit/screen"}},
        {"", {NameVerdict::Keep, ""}},
        {"/grabbit/Screen", {NameVerdict::Accept, "/grabbit/Screen"}},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(judgeBitmapName(c.chosen, current), c.expected) << c.chosen;
    }
}

// The reader takes the first line only and keeps a comma inside the quotes. A line without quotes
// is read as it stands, and an empty file gives an empty path.
TEST(PathFileTest, OneQuotedLineRoundTrips) {
    EXPECT_EQ(capture::formatPathFile("/opt/paint --new"), "\"/opt/paint --new\"\r\n");
    EXPECT_EQ(capture::parsePathFile("\"/opt/paint, with comma\"\r\n"), "/opt/paint, with comma");
    EXPECT_EQ(capture::parsePathFile("/usr/bin/paint\n\"second\"\r\n"), "/usr/bin/paint");
    EXPECT_EQ(capture::parsePathFile(""), "");
}

// Quotes in the typed text are written unescaped inside the added pair, so the reader must strip
// just the outermost two. Stopping at the second quote would turn a quoted path, stored with two
// quotes at each end, into an empty one.
TEST(PathFileTest, AnyTypedCommandLineReadsBackAsTyped) {
    for (const std::string typed : {
             "/tmp/my paint/fake paint",
             "\"/tmp/my paint/fake paint\"",
             "\"/tmp/my paint/fake paint\" --new \"a b.bmp\"",
             " leading and trailing blanks ",
             "\"",
             "",
         }) {
        EXPECT_EQ(capture::parsePathFile(capture::formatPathFile(typed)), typed) << typed;
    }
    EXPECT_EQ(capture::formatPathFile("\"/tmp/my paint\""), "\"\"/tmp/my paint\"\"\r\n");
}

}  // namespace
