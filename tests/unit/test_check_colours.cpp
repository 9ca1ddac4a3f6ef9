/*
 * Checks that the check box captions follow their ticks, after clicks as well as after loading
 * settings. SetUp() only turns the help off; each test starts the program itself, so that a
 * settings file can be written first.
 */
#include <gtest/gtest.h>

#include "common/palette.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

constexpr const char* kColouredChecks[] = {"Check1", "Check2", "Check3", "Check4", "Check5"};

class CheckColoursTest : public fake::CaptureFixture {
  protected:
    void SetUp() override { helpOff(); }
};

TEST_F(CheckColoursTest, EachCaptionIsBlueWhileTickedAndRedWhileNot) {
    start(false);
    for (const char* name : kColouredChecks) {
        SCOPED_TRACE(name);
        platform::Control& box = control(name);
        // The colours below assume a ticked box at the beginning, so the test stops here if that
        // does not hold.
        ASSERT_EQ(box.value(), 1);
        EXPECT_EQ(box.foreColor(), common::kBlue);
        box.click();
        EXPECT_EQ(box.foreColor(), common::kRed);
        box.click();
        EXPECT_EQ(box.foreColor(), common::kBlue);
    }
}

TEST_F(CheckColoursTest, SettingsThatUntickTheBoxesStartWithRedCaptionsAndNoPictures) {
    folder.write("GRABBIT.INI",
                 folder.path() + "/shot\r\n" + folder.path() + "/notes.txt\r\n0,1,0,0,0,0,0,0\r\n");
    start(false);
    for (const char* name : {"Check1", "Check2", "Check3", "Check4"}) {
        EXPECT_EQ(control(name).value(), 0) << name;
        EXPECT_EQ(control(name).foreColor(), common::kRed) << name;
    }
    // "Insert Date && Time" is not stored: ticked and blue at every start.
    EXPECT_EQ(control("Check5").foreColor(), common::kBlue);
    // shot1.BMP would be the first file of the stored series, so its absence shows that the copied
    // picture was not saved.
    desktop.clipboard.copyPicture(fake::patternPicture(3, 3));
    EXPECT_FALSE(folder.exists("shot1.BMP"));
}

}  // namespace
