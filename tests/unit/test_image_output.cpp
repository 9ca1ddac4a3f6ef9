/*
 * Copying a picture onto a fake clipboard makes the capture program run its output chain at once,
 * and the tests then look at what it left behind: numbered BMP files, printed pages, started
 * programs, messages and the picture counter. The fixture starts the program on a fake desktop
 * with a folder of its own, so files and settings can be planted beforehand. Because the chain
 * finishes, or throws, inside the copy call, expected messages and file dialogs have to be queued
 * before the copy. Options, window state and counter are likewise set first, and results are read
 * straight afterwards.
 */
#include <gtest/gtest.h>

#include "tests/support/bmp_reader.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

using platform::Answer;
using platform::WindowState;

// The text has to match the prompt exactly, including the two spaces before the question.
constexpr const char* kBitmapFailure =
    "Cannot find the path for .bmp file or cannot save the .bmp file!  Do you want to retry?";
// The trailing star stands for the rest of the message, so the tests here depend on its beginning
// alone.
constexpr const char* kBitmapRule = "Bitmap file name should have 6 characters maximum*";

class ImageOutputTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        start(false);
    }
    // Setting one option is enough to drop the former one: the test that selects Option1 alone
    // expects no file, although the start option saves.
    void select(const char* option) { control(option).setValue(1); }
    void selectNone() {
        // Clearing the four options one by one reaches the state with nothing selected, which
        // choosing another option cannot give.
        for (const char* name : {"Option1", "Option2", "Option3", "Option4"})
            control(name).setValue(0);
    }
    // The series base has neither number nor extension. The program adds both, so base() leads to
    // screen1.BMP, screen2.BMP and so on.
    std::string base() const { return folder.path() + "/screen"; }
    std::string overwriteQuestion(int number) const {
        return "Do you want to overwrite to this " + base() + std::to_string(number) +
               ".BMP files?";
    }
    // The seed varies the pixels, which lets a test tell which of several copied pictures ended up
    // in which file.
    void copyPicture(std::uint32_t seed = 0) {
        desktop.clipboard.copyPicture(fake::patternPicture(4, 3, seed));
    }
    // The picture a series file holds.
    std::vector<std::uint32_t> saved(int number) const {
        const auto picture =
            fake::readBmp24(folder.file("screen" + std::to_string(number) + ".BMP"));
        // A missing or unreadable file gives an empty list, so the comparison fails with a plain
        // message instead of reading through an empty result.
        return picture ? picture->pixels : std::vector<std::uint32_t>{};
    }
};

TEST_F(ImageOutputTest, EachPictureBecomesTheNextFileOfTheSeries) {
    copyPicture(1);
    copyPicture(2);
    EXPECT_EQ(saved(1), fake::patternPicture(4, 3, 1)->pixels);
    EXPECT_EQ(saved(2), fake::patternPicture(4, 3, 2)->pixels);
    EXPECT_EQ(control("Text5").text(), base() + "2.BMP");
    // The viewer and the main window are compared with the clipboard by picture pointer, so both
    // must hold the very picture last copied, not an equal one.
    EXPECT_EQ(program->viewers().grab2().picture().picture(), desktop.clipboard.pictureNow());
    EXPECT_EQ(program->mainWindow().picture(), desktop.clipboard.pictureNow());
}

TEST_F(ImageOutputTest, After999TheSeriesStartsAgainAt1) {
    // The counter holds the number last used. From 998 the next file is 999, and the one after
    // that is 1, not 1000 or 0.
    program->state().setPictureCounter(998);
    copyPicture(1);
    copyPicture(2);
    EXPECT_EQ(saved(999), fake::patternPicture(4, 3, 1)->pixels);
    EXPECT_EQ(saved(1), fake::patternPicture(4, 3, 2)->pixels);
    EXPECT_EQ(program->state().pictureCounter(), 1);
}

TEST_F(ImageOutputTest, NoMovesPastEachExistingFileWithSixBeepsEach) {
    for (const char* name : {"screen1.BMP", "screen2.BMP", "screen3.BMP"}) {
        // Five bytes of content are enough to bring up the question; an empty or one-byte file
        // would be replaced without asking.
        folder.write(name, "older");
    }
    program->mainWindow().setWindowState(WindowState::Minimized);
    // The answers are used in order, and each No moves on to the next number, so the questions
    // name 1, 2 and 3.
    for (int number : {1, 2, 3})
        desktop.dialogs.expectMessage(overwriteQuestion(number), Answer::No);
    copyPicture(1);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    // Three questions with six beeps each make 18.
    EXPECT_EQ(desktop.processes.beeps(), 18);
    EXPECT_EQ(desktop.dialogs.messages().back().buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(desktop.dialogs.messages().back().icon, platform::Icon::Question);
    // The window must be back in its minimized state once the questions are over.
    EXPECT_EQ(program->mainWindow().windowState(), WindowState::Minimized);
    EXPECT_EQ(folder.read("screen1.BMP"), "older");
    EXPECT_EQ(saved(4), fake::patternPicture(4, 3, 1)->pixels);
    // The refusals also moved the counter. It stands at 4 after the first picture, so the second
    // becomes 5 with no further question about 1 to 3.
    copyPicture(2);
    EXPECT_EQ(saved(5), fake::patternPicture(4, 3, 2)->pixels);
}

TEST_F(ImageOutputTest, YesReplacesTheFileAndTheQuestionRestoresTheWindowMeanwhile) {
    folder.write("screen1.BMP", "older");
    program->mainWindow().setWindowState(WindowState::Minimized);
    desktop.dialogs.expectMessage(overwriteQuestion(1), Answer::Yes);
    copyPicture(1);
    // Yes keeps the number: the new picture replaces screen1.BMP and the series does not skip to
    // 2.
    EXPECT_EQ(saved(1), fake::patternPicture(4, 3, 1)->pixels);
    EXPECT_EQ(program->mainWindow().windowState(), WindowState::Minimized);
}

TEST_F(ImageOutputTest, NoOn999MovesOnTo1) {
    folder.write("screen999.BMP", "older");
    program->state().setPictureCounter(998);
    // After a refused 999 the search wraps to 1, which is free here, so one queued answer is
    // enough.
    desktop.dialogs.expectMessage(overwriteQuestion(999), Answer::No);
    copyPicture(1);
    EXPECT_EQ(folder.read("screen999.BMP"), "older");
    EXPECT_EQ(saved(1), fake::patternPicture(4, 3, 1)->pixels);
}

TEST_F(ImageOutputTest, TinyFilesAndAnUntickedPromptAreReplacedSilently) {
    folder.write("screen1.BMP", "");
    folder.write("screen2.BMP", "x");
    folder.write("screen3.BMP", "older");
    copyPicture(1);
    copyPicture(2);
    // Unticking has to come before the third copy, because screen3.BMP is long enough to bring up
    // the question otherwise.
    control("Check2").setValue(0);
    copyPicture(3);
    EXPECT_EQ(saved(1), fake::patternPicture(4, 3, 1)->pixels);
    EXPECT_EQ(saved(2), fake::patternPicture(4, 3, 2)->pixels);
    EXPECT_EQ(saved(3), fake::patternPicture(4, 3, 3)->pixels);
    // An overwrite question beeps six times, so a count of zero shows that none was asked for the
    // three files.
    EXPECT_EQ(desktop.processes.beeps(), 0);
}

TEST_F(ImageOutputTest, CancelEndsTheProgramWithoutSettingsAndWithoutPrinting) {
    // Option3 saves and prints, so an empty printer afterwards shows that Cancel stopped the chain
    // before its second half.
    select("Option3");
    folder.write("screen1.BMP", "older");
    const std::string settings = folder.read("GRABBIT.INI");
    desktop.dialogs.expectMessage(overwriteQuestion(1), Answer::Cancel);
    // Ending the program surfaces as an exception that passes through the clipboard call, which is
    // why the copy itself is wrapped.
    EXPECT_THROW(copyPicture(1), fake::ProgramEnded);
    EXPECT_EQ(folder.read("GRABBIT.INI"), settings);
    EXPECT_EQ(folder.read("screen1.BMP"), "older");
    EXPECT_TRUE(desktop.printing.printed().empty());
}

// One row of the output table: the option to select and the effects expected from a single copied
// picture.
struct OutputCase {
    const char* option;  // nullptr: none selected
    bool saves;
    bool prints;
    // Stands for two effects checked together: one program started and one set of keys sent.
    bool startsProgram;
};

// WithParamInterface adds the parameter without a second test base class, so the set-up and
// helpers of ImageOutputTest can be inherited.
class OutputTableTest : public ImageOutputTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputTableTest, TheOutputOptionDecidesWhatHappensToThePicture) {
    const OutputCase& c = GetParam();
    // The program starts with Option2 selected, so without this step the row with nullptr would
    // still save a file.
    selectNone();
    if (c.option)
        select(c.option);
    // The paint program is present for every row. Option4 needs it, and the other rows show that
    // it stays unstarted even when it could be found.
    desktop.processes.addProgram("/usr/bin/kolourpaint");
    copyPicture();
    EXPECT_EQ(folder.exists("screen1.BMP"), c.saves);
    EXPECT_EQ(desktop.printing.printed().size(), c.prints ? 1u : 0u);
    EXPECT_EQ(desktop.processes.started().size(), c.startsProgram ? 1u : 0u);
    EXPECT_EQ(desktop.processes.sentKeys().size(), c.startsProgram ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryOption, OutputTableTest,
                         ::testing::Values(OutputCase{"Option1", false, true, false},
                                           OutputCase{"Option2", true, false, false},
                                           OutputCase{"Option3", true, true, false},
                                           OutputCase{"Option4", false, false, true},
                                           OutputCase{nullptr, false, false, false}));

TEST_F(ImageOutputTest, AnUntickedCaptureScreenImageTakesNoPicture) {
    control("Check3").setValue(0);
    copyPicture();
    EXPECT_FALSE(folder.exists("screen1.BMP"));
    // An ignored picture uses up no number, so the series would still begin at 1.
    EXPECT_EQ(program->state().pictureCounter(), 0);
}

TEST_F(ImageOutputTest, PrintingCentresThePictureOnTheHiddenViewerForOnePage) {
    select("Option1");
    // The screen size is set before the copy because the picture is centred and printed during it.
    desktop.screen.setSize(100, 80);
    desktop.clipboard.copyPicture(fake::patternPicture(40, 20));
    ASSERT_EQ(desktop.printing.printed().size(), 1u);
    const fake::PrintedPage& page = desktop.printing.printed().front();
    EXPECT_EQ(page.form, "GRAB2");
    // The page records the form as it was while printing: visible then, hidden again by the time
    // the copy returns.
    EXPECT_TRUE(page.formVisible);
    EXPECT_EQ(page.picture, desktop.clipboard.pictureNow());
    // Centred in pixels, then turned into twips at 15 a pixel: left (100 - 40) / 2 = 30, top (80 -
    // 20) / 2 = 30.
    EXPECT_EQ(page.pictureRect, (platform::RectTwips{30 * 15, 30 * 15, 40 * 15, 20 * 15}));
    EXPECT_FALSE(program->viewers().grab2().visible());
    // The viewer is hidden directly after printing, so no hide timer may be left running.
    EXPECT_FALSE(program->viewers().grab2().hideTimer().enabled());
    EXPECT_FALSE(folder.exists("screen1.BMP"));

    // Copying text must not print the earlier picture a second time.
    desktop.clipboard.copyText("only text");
    EXPECT_EQ(desktop.printing.printed().size(), 1u);
}

TEST_F(ImageOutputTest, BothSavesThenPrints) {
    select("Option3");
    copyPicture(1);
    // The assertion stops the test here, since front() on an empty list would be undefined.
    ASSERT_EQ(desktop.printing.printed().size(), 1u);
    EXPECT_EQ(saved(1), desktop.printing.printed().front().picture->pixels);
}

TEST_F(ImageOutputTest, APrintFailureIsToldAndEndsTheTrigger) {
    select("Option3");
    desktop.printing.setPrinterReady(false);
    desktop.dialogs.expectMessage("The picture could not be printed.*");
    copyPicture(1);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    // Saving comes before printing, so the file survives a printer that is not ready.
    EXPECT_EQ(saved(1), fake::patternPicture(4, 3, 1)->pixels);
    EXPECT_FALSE(program->viewers().grab2().visible());
}

TEST_F(ImageOutputTest, AFailedSaveAsksAndYesOpensTheBitmapCommand) {
    // The folder does not exist, so opening the file for writing fails.
    program->state().setBitmapBase(folder.path() + "/no/such/folder/shot");
    program->mainWindow().setWindowState(WindowState::Minimized);
    select("Option3");
    desktop.dialogs.expectMessage(kBitmapFailure, Answer::Yes);
    // The Yes above leads into the bitmap command, which states its naming rule first and then
    // shows the file dialog.
    desktop.dialogs.expectMessage(kBitmapRule);
    desktop.dialogs.expectFileDialog("Save As", {folder.file("caps.bmp")});
    copyPicture(1);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    // The failed save also cancels the print that Option3 would have made.
    EXPECT_TRUE(desktop.printing.printed().empty());
    // The extension is cut from the chosen name, and the new base sets the counter back to 0, so
    // the next copy becomes caps1.BMP.
    EXPECT_EQ(program->state().bitmapBase(), folder.file("caps"));
    EXPECT_EQ(program->state().pictureCounter(), 0);
    // Unlike the overwrite question, this path leaves the window restored rather than minimized
    // again.
    EXPECT_EQ(program->mainWindow().windowState(), WindowState::Normal);
    copyPicture(2);
    EXPECT_TRUE(folder.exists("caps1.BMP"));
}

TEST_F(ImageOutputTest, AfterAFailedSaveCancelKeepsTheNumberTheLostPictureHad) {
    // A regular file in the place of a folder makes any path below it impossible to create.
    folder.write("blocker", "a regular file");
    const std::string base = folder.file("blocker") + "/shot";
    // The bitmap command takes its proposal from the settings file, so the file must name the same
    // base as the running state. Its lines are the bitmap base, the text file and eight flags.
    folder.write("GRABBIT.INI",
                 base + "\r\n" + folder.file("screen.TXT") + "\r\n0,1,0,0,1,1,1,1\r\n");
    program->state().setBitmapBase(base);
    desktop.dialogs.expectMessage(kBitmapFailure, Answer::Yes);
    desktop.dialogs.expectMessage(kBitmapRule);
    // Returning the proposed name is how a cancelled dialog looks. The base stays the same, so the
    // counter is not reset and keeps the 1 of the failed picture.
    desktop.dialogs.expectFileDialog("Save As", {base});
    copyPicture(1);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(desktop.dialogs.fileDialogs().front().fileName, base);
    EXPECT_EQ(program->state().pictureCounter(), 1);
}

TEST_F(ImageOutputTest, NoInTheSaveFailurePromptEndsTheProgramWithoutSettings) {
    const std::string settings = folder.read("GRABBIT.INI");
    // This changes the running state alone. The settings file would differ afterwards if ending
    // the program stored it.
    program->state().setBitmapBase(folder.path() + "/no/such/folder/shot");
    select("Option3");
    desktop.dialogs.expectMessage(kBitmapFailure, Answer::No);
    EXPECT_THROW(copyPicture(1), fake::ProgramEnded);
    EXPECT_EQ(folder.read("GRABBIT.INI"), settings);
}

TEST_F(ImageOutputTest, APictureAboveTheLimitIsReportedOnceWithItsSizeAndNeitherSavedNorPrinted) {
    select("Option3");
    // Only its size is looked at before it is refused: no pixels are needed to show the fault.
    auto huge = std::make_shared<platform::PictureData>();
    // 10001 x 10000 is 100,010,000 pixels, just over the limit of 100,000,000.
    huge->width = 10001;
    huge->height = 10000;
    desktop.dialogs.expectMessage(
        "The picture on the clipboard is 10001 x 10000 pixels, more than the 100 megapixels "
        "Grabbit takes. It is not saved or printed.");
    desktop.clipboard.copyPicture(huge);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    // One message must do for both outputs of Option3, not one for saving and another for
    // printing.
    EXPECT_EQ(desktop.dialogs.messages().size(), 1u);
    EXPECT_FALSE(folder.exists("screen1.BMP"));
    EXPECT_TRUE(desktop.printing.printed().empty());
    // The next picture that fits is the first of the series.
    copyPicture(1);
    EXPECT_EQ(saved(1), fake::patternPicture(4, 3, 1)->pixels);
}

TEST_F(ImageOutputTest, APictureTheClipboardCouldNotGiveIsReportedByItsSizeWhenTooLarge) {
    select("Option3");
    desktop.dialogs.expectMessage(
        "The picture on the clipboard is 20000 x 20000 pixels, more than the 100 megapixels "
        "Grabbit takes. It is not saved or printed.");
    // The clipboard reports a size but yields no picture, and 400 million pixels are still refused
    // with the size in the message.
    desktop.clipboard.copyUnreadablePicture({20000, 20000});
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    // A broken picture of a size that would fit is no capture either, and says nothing.
    desktop.clipboard.copyUnreadablePicture({40, 30});
    // The count stays at the one message from before, so the 40 x 30 picture added none.
    EXPECT_EQ(desktop.dialogs.messages().size(), 1u);
    EXPECT_FALSE(folder.exists("screen1.BMP"));
    EXPECT_TRUE(desktop.printing.printed().empty());
}

}  // namespace
