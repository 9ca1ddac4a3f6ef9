// Each print job is named after what it prints, so print queues and PDF printers tell the jobs
// apart: the program and the capture's file, the show's picture, the browser's file or folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/printing.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"
#include "tests/support/viewer_fixture.h"

namespace {

TEST(PrintJobName, TheProgramAndTheNameOfWhatItPrints) {
    EXPECT_EQ(platform::printJobName("grabbit", "/home/me/shots/screen3.BMP"),
              "grabbit - screen3.BMP");
    EXPECT_EQ(platform::printJobName("grabbit", "clipboard picture"),
              "grabbit - clipboard picture");
    EXPECT_EQ(platform::printJobName("lumora", "/pictures"), "lumora - pictures");
    EXPECT_EQ(platform::printJobName("lumora", ""), "lumora");
}

class CapturePrintJobTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        start(false);
    }
};

TEST_F(CapturePrintJobTest, ACapturePrintedIsNamedAfterItsFileOrTheClipboard) {
    // "Both Print + Save": after the file it was saved in.
    control("Option3").setValue(1);
    desktop.clipboard.copyPicture(fake::patternPicture(4, 3, 1));
    // "Print to a printer": saved nowhere.
    control("Option1").setValue(1);
    desktop.clipboard.copyPicture(fake::patternPicture(4, 3, 2));
    ASSERT_EQ(desktop.printing.printed().size(), 2u);
    EXPECT_EQ(desktop.printing.printed()[0].jobName, "grabbit - screen1.BMP");
    EXPECT_EQ(desktop.printing.printed()[1].jobName, "grabbit - clipboard picture");
}

class ViewerPrintJobTest : public fake::ViewerFixture {
  protected:
    void SetUp() override {
        addPicture("a.bmp", 64, 48);
        start();
    }
};

TEST_F(ViewerPrintJobTest, TheShowAndTheBrowserAreNamedAfterTheirPictureOrFolder) {
    browser().printMenu().click();
    pick("a.bmp");
    browser().printMenu().click();
    browser().frame(0).mouseUp({platform::button::kLeft});
    ASSERT_NE(showWindow(), nullptr);
    showWindow()->nameLabel().click();
    ASSERT_EQ(desktop.printing.printed().size(), 3u);
    const std::string folderName = std::filesystem::path(folder.path()).filename().string();
    EXPECT_EQ(desktop.printing.printed()[0].jobName, "lumora - " + folderName);
    EXPECT_EQ(desktop.printing.printed()[1].jobName, "lumora - a.bmp");
    EXPECT_EQ(desktop.printing.printed()[2].form, "Form2");
    EXPECT_EQ(desktop.printing.printed()[2].jobName, "lumora - a.bmp");
}

}  // namespace
