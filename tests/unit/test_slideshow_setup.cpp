/*
 * Drives the setup dialog through its own controls and compares three places where a setting can
 * live: the state in memory, the windows, and the line in LUMORA.INI. A click on a choice, or
 * leaving the interval box, changes the state at once; the file and the browser's colour wait for
 * Save. Opening the dialog again loads the file over the state, so unsaved choices are lost at
 * that point. The last tests put a folder where the file should be, to see how Save ends when it
 * cannot write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/palette.h"
#include "tests/support/viewer_fixture.h"

namespace {

// A viewer whose settings file holds 3 seconds, cyan, Continuous, the program folder and a
// shown file name; the setup dialog comes up from the menu.
class SetupTest : public fake::ViewerFixture {
  protected:
    // The picture, the subfolder and the settings file are in place before start(), so the viewer
    // comes up with all of them present.
    void SetUp() override {
        addPicture("a.bmp", 64, 48);
        std::filesystem::create_directory(folder.file("sub"));
        folder.write("LUMORA.INI", line(3, 1, folder.path(), 0));
        start();
    }
    // The interval is fixed at 3 seconds; a test that saves another one spells out the whole line.
    // For example line(3, 1, "/p", 0) gives 3,3,1,"/p",0 and a CR LF.
    std::string line(int colour, int loopMode, const std::string& folderPath, int hide) const {
        return "3," + std::to_string(colour) + "," + std::to_string(loopMode) + ",\"" + folderPath +
               "\"," + std::to_string(hide) + "\r\n";
    }
    // The reference is good until the dialog closes, because setupDialog() is null from then on. A
    // test that reopens the dialog has to fetch it again.
    viewer::SetupDialog& openSetup() {
        browser().menu("setup").click();
        EXPECT_TRUE(setupDialog()->visible());
        return *setupDialog();
    }
    // Types into the interval box and leaves it.
    void typeInterval(const std::string& text) {
        viewer::SetupDialog& setup = *setupDialog();
        setup.intervalBox().setFocus();
        setup.intervalBox().userEdited(text);
        // Moving the focus away is what gets the text checked; the edit alone leaves it unchecked.
        setup.swatch().setFocus();
    }
    void closedBackToTheBrowser() {
        EXPECT_FALSE(setupDialog());
        EXPECT_TRUE(browser().visible());
    }
};

TEST_F(SetupTest, TheIntervalIsCheckedWhenTheBoxIsLeft) {
    // The rows run in order on one open dialog, and later rows lean on earlier ones: the empty
    // text gives 2.5 because 2.5 was held. Too large a number gives 3 and not the held value, as
    // the last row shows, where 0.1 was held. 65.9 is still accepted and 66 is not.
    const struct {
        const char* typed;
        const char* shown;
        int ms;
    } cases[] = {
        {"70", "3", 3000},
        {"66", "3", 3000},
        {"65", "65", 65000},
        {"65.9", "65.9", 65900},
        {"0.5", "0.5", 500},
        {"2.5\r\n", "2.5\r\n", 2500},
        // Mended: what is no number, or a negative one, gives back the value held before; less
        // than a tenth gives a tenth.
        {"", "2.5", 2500},
        {"soon", "2.5", 2500},
        {"-4", "2.5", 2500},
        {"0", "0.1", 100},
        {"0.01", "0.1", 100},
        {"1e30", "3", 3000},
    };
    openSetup();
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string("typed \"") + k.typed + "\"");
        typeInterval(k.typed);
        EXPECT_EQ(setupDialog()->intervalBox().text(), k.shown);
        EXPECT_EQ(showWindow()->showTimer().interval(), k.ms);
        // Compared within float rounding, since values such as 65.9 and 0.1 have no exact binary
        // form.
        EXPECT_FLOAT_EQ(state().settings().intervalSeconds, k.ms / 1000.0f);
        // Puts plain 2.5 back, without the line end of the row above, so that the next bad input
        // has a known value to fall back on.
        if (k.ms == 2500)
            typeInterval("2.5");
    }
    // The dialog is still open: twelve accepted or mended intervals have reached the timer and the
    // state, but not the file.
    EXPECT_EQ(folder.read("LUMORA.INI"), line(3, 1, folder.path(), 0));
}

TEST_F(SetupTest, TheSwatchCyclesThroughThePaletteAndCancelStoresNothing) {
    viewer::SetupDialog& setup = openSetup();
    // Twelve clicks, from the stored colour 3 up to 15, the last of the palette. One more click
    // wraps to 0.
    for (int i = 4; i <= 15; ++i)
        setup.swatch().click();
    EXPECT_EQ(setup.swatch().backColor(), common::paletteColour(15));
    setup.swatch().click();
    EXPECT_EQ(state().settings().colourIndex, 0);
    EXPECT_EQ(setup.swatch().backColor(), common::kBlack);
    setup.singleOption().click();
    EXPECT_EQ(state().settings().loopMode, 0);

    setup.cancelButton().click();
    closedBackToTheBrowser();
    // The browser keeps the stored colour, although the state already holds 0.
    EXPECT_EQ(browser().backColor(), common::paletteColour(3));
    EXPECT_EQ(folder.read("LUMORA.INI"), line(3, 1, folder.path(), 0));
    // The changes stay in effect: the next show is black and plays once.
    browser().menu("loopits").click();
    EXPECT_EQ(showWindow()->backColor(), common::kBlack);
    EXPECT_FALSE(state().loopFlag());
    showWindow()->pictureFrame().click();
    // Made again, the dialog reads the file afresh.
    openSetup();
    EXPECT_EQ(setupDialog()->swatch().backColor(), common::paletteColour(3));
    EXPECT_EQ(setupDialog()->continuousOption().value(), 1);
    // Reopening also overwrites the state, so the unsaved colour 0 and loop mode 0 are gone.
    EXPECT_EQ(state().settings().colourIndex, 3);
    EXPECT_EQ(state().settings().loopMode, 1);
}

TEST_F(SetupTest, SaveStoresTheCurrentFolderAndRecoloursTheWindows) {
    // Save must store the folder the lists stand on, not the one read from the file.
    program->browserLists().setFolder(folder.file("sub"));
    viewer::SetupDialog& setup = openSetup();
    setup.swatch().click();
    setup.singleOption().click();
    setup.hideFileNameBox().click();
    typeInterval("2.5");
    setup.saveButton().click();
    closedBackToTheBrowser();
    // Colour 4 is the stored 3 plus one click, 0 is the single show, and the final 1 hides the
    // file name.
    EXPECT_EQ(folder.read("LUMORA.INI"), "2.5,4,0,\"" + folder.file("sub") + "\",1\r\n");
    EXPECT_EQ(browser().backColor(), common::paletteColour(4));
    ASSERT_TRUE(showWindow());
    EXPECT_EQ(showWindow()->backColor(), common::paletteColour(4));
    EXPECT_FALSE(showWindow()->nameLabel().visible());
    // Made again from the file, with the choices saved.
    openSetup();
    EXPECT_EQ(setupDialog()->intervalBox().text(), "2.5");
    EXPECT_EQ(setupDialog()->singleOption().value(), 1);
    EXPECT_EQ(setupDialog()->continuousOption().value(), 0);
    EXPECT_EQ(setupDialog()->hideFileNameBox().value(), 1);
}

TEST_F(SetupTest, SaveTakesTheBoxAsItStands) {
    viewer::SetupDialog& setup = openSetup();
    // The focus never leaves the box, so 90 is still unchecked when Save is clicked. It is above
    // the limit and ends as 3 seconds, both in the file and on the timer.
    setup.intervalBox().userEdited("90");
    setup.saveButton().click();
    EXPECT_EQ(folder.read("LUMORA.INI"), "3,3,1,\"" + folder.path() + "\",0\r\n");
    EXPECT_EQ(showWindow()->showTimer().interval(), 3000);
}

TEST_F(SetupTest, PrintSetupChoosesThePrinterAndClosesAsCancelDoes) {
    viewer::SetupDialog& setup = openSetup();
    // An unsaved colour 4, which must show up neither in the file nor on the browser afterwards.
    setup.swatch().click();
    setup.printSetupButton().click();
    EXPECT_EQ(desktop.printing.printerSetups(), 1);
    closedBackToTheBrowser();
    EXPECT_EQ(folder.read("LUMORA.INI"), line(3, 1, folder.path(), 0));
    EXPECT_EQ(browser().backColor(), common::paletteColour(3));
}

TEST_F(SetupTest, AFileThatCannotBeReadGivesTheDefaults) {
    openSetup().cancelButton().click();
    // Three fields where five belong. The line is refused as a whole: neither 2.5 nor colour 9 is
    // taken over.
    folder.write("LUMORA.INI", "2.5,9,0");
    openSetup();
    EXPECT_EQ(state().settings(), viewer::defaultViewerSettings(folder.path()));
    EXPECT_EQ(setupDialog()->intervalBox().text(), "3");
    EXPECT_EQ(setupDialog()->swatch().backColor(), common::paletteColour(3));
}

TEST_F(SetupTest, AFileThatCannotBeWrittenIsReportedAndTheDialogCloses) {
    viewer::SetupDialog& setup = openSetup();
    // The file has to go first, since a folder cannot be created under a name that a file holds.
    std::filesystem::remove(folder.file("LUMORA.INI"));
    // A folder in the file's place cannot be replaced, whatever rights the test runs with.
    std::filesystem::create_directories(folder.file("LUMORA.INI/kept"));
    desktop.dialogs.expectMessage("Lumora cannot write its settings file *");
    setup.saveButton().click();
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    closedBackToTheBrowser();
}

TEST_F(SetupTest, ClosingTheBrowserBehindTheWriteReportStopsTheSave) {
    viewer::SetupDialog& setup = openSetup();
    std::filesystem::remove(folder.file("LUMORA.INI"));
    std::filesystem::create_directories(folder.file("LUMORA.INI/kept"));
    // The callback closes the browser while the report is still up, so Save returns into a program
    // that is quitting. After the click the test leaves the dialog reference alone and asks the
    // fixture instead.
    desktop.dialogs.expectMessage(
        "Lumora cannot write its settings file *", platform::Answer::Ok,
        [this] { browser().closeRequested(platform::CloseReason::User); });
    setup.saveButton().click();
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_FALSE(setupDialog());
    // An ordinary Save leaves a show window behind; here it must not make one.
    EXPECT_FALSE(showWindow());
}

}  // namespace
