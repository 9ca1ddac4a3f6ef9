#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "common/palette.h"
#include "tests/support/viewer_fixture.h"
#include "viewer/viewer_settings.h"

namespace {

using viewer::ViewerSettings;

TEST(ViewerSettingsFile, NumbersKeepTheirShortestFormWithAPointInEveryLocale) {
    // A locale with a decimal comma must not leak into the file.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Milliseconds drop their fraction, so 0.0015 s gives 1 and not 2, and a negative interval
    // gives 0. The float 0.7 lies just below 0.7, so cutting off its exact product would give 699;
    // the expected 700 guards against that. 0.00001 must be written without an exponent.
    const struct {
        float seconds;
        const char* text;
        int ms;
    } cases[] = {{3, "3", 3000},     {2.5f, "2.5", 2500},      {0.0015f, "0.0015", 1},
                 {0.7f, "0.7", 700}, {0.00001f, "0.00001", 0}, {65, "65", 65000},
                 {-1, "-1", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(viewer::formatInterval(c.seconds), c.text);
        EXPECT_EQ(viewer::intervalMilliseconds(c.seconds), c.ms) << c.text;
        const auto read = viewer::parseViewerSettings(std::string(c.text) + ",3,1,\"/x\",0\r\n");
        ASSERT_TRUE(read) << c.text;
        // Exact equality is intended: the shortest text still has to read back as the very same
        // float.
        EXPECT_EQ(read->intervalSeconds, c.seconds);
    }
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_ALL, "C");
    // The quotes keep the comma in the folder name from ending the field.
    EXPECT_EQ(viewer::formatViewerSettings({2.5f, 14, 0, "/a, b", 1}), "2.5,14,0,\"/a, b\",1\r\n");
}

TEST(ViewerSettingsFile, ReadsFiveFieldsOrNothing) {
    EXPECT_EQ(viewer::parseViewerSettings("2.5,9,0,\"/pics, old\",1\r\n"),
              (ViewerSettings{2.5f, 9, 0, "/pics, old", 1}));
    // In turn: no text, four fields, a word for the interval, a fraction for the colour, an empty
    // last field, a colour too large to accept, and an interval that is not a number. One bad
    // field rejects the whole text; there is no partial result.
    for (const char* bad : {"", "3,3,1,\"/x\"", "three,3,1,\"/x\",0", "3,3.5,1,\"/x\",0",
                            "3,3,1,\"/x\",", "3,99999,1,\"/x\",0", "nan,3,1,\"/x\",0"}) {
        EXPECT_FALSE(viewer::parseViewerSettings(bad)) << bad;
    }
}

TEST(ViewerSettingsFile, FieldsMayStandOnSeveralLines) {
    const ViewerSettings expected{2.5f, 9, 0, "/pics, old", 1};
    // A line end separates fields just as a comma does, with or without a carriage return. A line
    // end straight after a comma adds no empty field, blank lines are skipped, and text after the
    // fifth field is ignored.
    for (const char* content :
         {"2.5\r\n9\r\n0\r\n\"/pics, old\"\r\n1\r\n", "2.5,9,0,\r\n\"/pics, old\",1\r\n",
          "2.5,9\n0,\"/pics, old\"\n\n1", "2.5,9,0,\"/pics, old\",1\r\nmore,lines\r\n"}) {
        EXPECT_EQ(viewer::parseViewerSettings(content), expected) << content;
    }
    // Here the second line begins with a comma of its own, which does make an empty field, so the
    // text is refused.
    EXPECT_FALSE(viewer::parseViewerSettings("2.5,9,\r\n,0,\"/x\",1\r\n"));
}

TEST(ViewerSettingsFile, AFolderWithADoubleQuoteReadsBack) {
    const ViewerSettings settings{3, 3, 1, "/home/me/say \"cheese\"", 0};
    const std::string line = viewer::formatViewerSettings(settings);
    // Inside quotes the folder's own quote would end the field early, so such a folder is written
    // bare. Its quotes are then ordinary characters.
    EXPECT_EQ(line, "3,3,1,/home/me/say \"cheese\",0\r\n");
    EXPECT_EQ(viewer::parseViewerSettings(line), settings);
    EXPECT_TRUE(viewer::storableFolder(settings.startFolder));
    // A name with both a quote and a comma fits neither form: the bare field would stop at the
    // comma and the quoted one at the quote.
    EXPECT_FALSE(viewer::storableFolder("/a \"b\", c"));
}

class ViewerStartTest : public fake::ViewerFixture {
  protected:
    // Three seconds, colour 3, continuous show, the test folder as start folder, and the file name
    // not hidden.
    std::string defaultLine() const { return "3,3,1,\"" + folder.path() + "\",0\r\n"; }
};

TEST_F(ViewerStartTest, FirstStartWritesTheDefaultsAndShowsTheProgramFolder) {
    folder.write("a.bmp", "x");
    start();
    EXPECT_EQ(folder.read("LUMORA.INI"), defaultLine());
    auto& w = browser();
    EXPECT_EQ(w.caption(), "LUMORA W95 and NT");
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.windowState(), platform::WindowState::Maximized);
    // A 1024 pixel screen is 15360 twips wide, so centring a 9600 window puts its left edge at
    // 2880, even though the window is maximised.
    EXPECT_EQ(w.rect().left, (1024 * 15 - 9600) / 2.0);
    EXPECT_EQ(w.fileList().path(), folder.path());
    EXPECT_EQ(w.fileList().entries(), std::vector<std::string>{"a.bmp"});
    EXPECT_EQ(w.backColor(), common::paletteColour(3));
    // The show window and the setup dialog are loaded at start but stay hidden, so their controls
    // can already carry the settings.
    ASSERT_TRUE(showWindow());
    EXPECT_FALSE(showWindow()->visible());
    EXPECT_EQ(showWindow()->showTimer().interval(), 3000);
    ASSERT_TRUE(setupDialog());
    EXPECT_FALSE(setupDialog()->visible());
    EXPECT_EQ(setupDialog()->intervalBox().text(), "3");
    EXPECT_EQ(setupDialog()->swatch().backColor(), common::paletteColour(3));
    EXPECT_EQ(setupDialog()->continuousOption().value(), 1);
    EXPECT_EQ(setupDialog()->hideFileNameBox().value(), 0);
    EXPECT_TRUE(desktop.dialogs.messages().empty());
}

TEST_F(ViewerStartTest, StoredSettingsAreTakenAndTheListsMoveToTheStoredFolder) {
    std::filesystem::create_directory(folder.file("Pics"));
    folder.write("Pics/one.BMP", "x");
    const std::string line = "2.5,9,0,\"" + folder.file("Pics") + "\",1\r\n";
    folder.write("LUMORA.INI", line);
    start();
    // A usable file must come through the start byte for byte; rewriting is kept for files that
    // needed a default.
    EXPECT_EQ(folder.read("LUMORA.INI"), line);
    EXPECT_EQ(state().settings(), (ViewerSettings{2.5f, 9, 0, folder.file("Pics"), 1}));
    EXPECT_EQ(browser().fileList().path(), folder.file("Pics"));
    EXPECT_EQ(browser().folderList().path(), folder.file("Pics"));
    EXPECT_EQ(browser().backColor(), common::paletteColour(9));
    EXPECT_EQ(showWindow()->showTimer().interval(), 2500);
    EXPECT_EQ(setupDialog()->intervalBox().text(), "2.5");
    EXPECT_EQ(setupDialog()->singleOption().value(), 1);
    EXPECT_EQ(setupDialog()->hideFileNameBox().value(), 1);
}

TEST_F(ViewerStartTest, UnusableFilesGoBackToTheDefaults) {
    const std::string gone = folder.file("gone");
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"folder deleted", "2.5,9,0,\"" + gone + "\",1\r\n"},
        {"interval no number", "fast,9,0,\"" + folder.path() + "\",1\r\n"},
        {"colour no integer", "2.5,nine,0,\"" + folder.path() + "\",1\r\n"},
        {"too few fields", "2.5,9\r\n"},
    };
    // Each pass writes the damaged file before a new start. Whatever the damage, all five values
    // fall back together: a deleted folder also costs the stored 2.5 seconds, and the timer runs
    // at 3000.
    for (const auto& c : cases) {
        folder.write("LUMORA.INI", c.content);
        start();
        EXPECT_EQ(folder.read("LUMORA.INI"), defaultLine()) << c.what;
        EXPECT_EQ(state().settings(), viewer::defaultViewerSettings(folder.path())) << c.what;
        EXPECT_EQ(browser().fileList().path(), folder.path()) << c.what;
        EXPECT_EQ(showWindow()->showTimer().interval(), 3000) << c.what;
        EXPECT_EQ(setupDialog()->intervalBox().text(), "3") << c.what;
        EXPECT_EQ(browser().backColor(), common::paletteColour(3)) << c.what;
    }
}

TEST_F(ViewerStartTest, AColourOutsideThePaletteRewritesTheFileButKeepsTheOtherValues) {
    for (const char* colour : {"16", "-1"}) {
        folder.write("LUMORA.INI",
                     "2.5," + std::string(colour) + ",0,\"" + folder.path() + "\",1\r\n");
        start();
        // The file receives the full default line while the running program replaces just the
        // colour. Until something is saved again, the file says 3 seconds and the timer runs at
        // 2500 ms.
        EXPECT_EQ(folder.read("LUMORA.INI"), defaultLine()) << colour;
        EXPECT_EQ(state().settings().colourIndex, 3) << colour;
        EXPECT_EQ(state().settings().intervalSeconds, 2.5f) << colour;
        EXPECT_EQ(showWindow()->showTimer().interval(), 2500) << colour;
        EXPECT_EQ(setupDialog()->swatch().backColor(), common::paletteColour(3));
        EXPECT_EQ(browser().backColor(), common::paletteColour(3)) << colour;
    }
}

TEST_F(ViewerStartTest, ASettingsFileThatIsAFolderIsReportedOnceByItsName) {
    // A folder in the file's place cannot be replaced, whatever rights the test runs with.
    std::filesystem::create_directories(folder.file("LUMORA.INI/kept"));
    desktop.dialogs.expectMessage("Lumora cannot write its settings file " +
                                  folder.file("LUMORA.INI") + ": that name is a folder. *");
    start();
    program->context().SaveViewerSettings(folder.path());
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(desktop.dialogs.messages().size(), 1u);
}

// A settings file that cannot be replaced in a folder that takes files: the report names the
// file and the system's reason, not the folder.
TEST_F(ViewerStartTest, AnImmutableSettingsFileIsReportedByItsNameAndTheReason) {
    start();
    const std::string settings = folder.file("LUMORA.INI");
    const std::string attribute = "chattr +i '" + settings + "' 2>/dev/null";
    if (std::system(attribute.c_str()) != 0)
        GTEST_SKIP() << "the file system keeps no immutable files here, or chattr is missing";
    struct Mutable {
        std::string command;
        ~Mutable() { (void)std::system(command.c_str()); }
    } mutableAgain{"chattr -i '" + settings + "'"};
    desktop.dialogs.expectMessage("Lumora cannot write its settings file " + settings +
                                  ": Operation not permitted. *");
    program->context().SaveViewerSettings(folder.path());
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

TEST_F(ViewerStartTest, ClosingStoresNothingAndUnloadsEveryWindow) {
    std::filesystem::create_directory(folder.file("sub"));
    start();
    // The folder is changed first so that a save on closing would show up as a different line in
    // the file.
    ASSERT_TRUE(program->browserLists().setFolder(folder.file("sub")));
    browser().aboutMenu().click();
    browser().closeRequested(platform::CloseReason::User);
    EXPECT_EQ(folder.read("LUMORA.INI"), defaultLine());
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_FALSE(showWindow());
    EXPECT_FALSE(setupDialog());
    EXPECT_FALSE(aboutBox());
    EXPECT_FALSE(browser().loaded());
    // The list of forms covers the loaded ones, while the live count also includes objects that
    // are unloaded but not yet destroyed.
    EXPECT_TRUE(desktop.windows.forms().empty());
    // The browser alone is left, to go with the program.
    EXPECT_EQ(desktop.windows.liveForms(), 1u);
}

TEST_F(ViewerStartTest, ExitStoresTheCurrentFolder) {
    std::filesystem::create_directory(folder.file("sub"));
    start();
    ASSERT_TRUE(program->browserLists().setFolder(folder.file("sub")));
    // Exit ends the program from inside the click, which the fake turns into an exception. The
    // folder has to be saved before that point, since nothing after it runs.
    EXPECT_THROW(browser().exitMenu().click(), fake::ProgramEnded);
    EXPECT_EQ(folder.read("LUMORA.INI"), "3,3,1,\"" + folder.file("sub") + "\",0\r\n");
}

TEST_F(ViewerStartTest, AFolderTheFileCannotHoldFallsBackAloneAndTheNumbersStay) {
    const std::string quoted = folder.file("say \"cheese\"");
    const std::string unstorable = folder.file("\"a\", b");
    for (const std::string& place : {quoted, unstorable})
        std::filesystem::create_directory(place);
    folder.write("LUMORA.INI", "2.5,9,0,\"" + folder.path() + "\",1\r\n");
    start();
    ASSERT_TRUE(program->browserLists().setFolder(quoted));
    // The clear command saves the settings too, so it serves here to write the file without ending
    // the program.
    browser().clearMenu().click();
    // The next start comes back on the folder with its numbers.
    start();
    EXPECT_EQ(state().settings(), (ViewerSettings{2.5f, 9, 0, quoted, 1}));
    EXPECT_EQ(browser().fileList().path(), quoted);

    ASSERT_TRUE(program->browserLists().setFolder(unstorable));
    browser().clearMenu().click();
    // The folder falls back to the program folder, but 2.5, 9, 0 and 1 are kept. Compare a deleted
    // folder found at start, which resets the numbers as well.
    EXPECT_EQ(folder.read("LUMORA.INI"), "2.5,9,0,\"" + folder.path() + "\",1\r\n");
}

TEST_F(ViewerStartTest, ClosingTheWindowWhileStartUpLetsEventsThroughEndsTheStartThere) {
    make();
    // The user closes the window as soon as it shows, in its first layout pass.
    desktop.windows.afterNextMaximisedSize(
        [](platform::Form& form) { form.closeRequested(platform::CloseReason::User); });
    program->start();
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_FALSE(folder.exists("LUMORA.INI"));
    EXPECT_FALSE(showWindow());
    EXPECT_FALSE(setupDialog());
    EXPECT_TRUE(desktop.windows.forms().empty());
}

TEST_F(ViewerStartTest, ClosingBehindTheSettingsReportEndsTheStartThere) {
    // The first start writes its defaults; the folder refuses them, and the user closes the
    // window while the report is up: nothing of the start follows.
    std::filesystem::create_directories(folder.file("LUMORA.INI/kept"));
    // The callback runs while the message is still up, so the start regains control with its
    // window already closed and has to notice that before loading more windows.
    desktop.dialogs.expectMessage(
        "Lumora cannot write its settings file *", platform::Answer::Ok,
        [this] { browser().closeRequested(platform::CloseReason::User); });
    start();
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_FALSE(showWindow());
    EXPECT_FALSE(setupDialog());
    EXPECT_TRUE(desktop.windows.forms().empty());
}

TEST_F(ViewerStartTest, HelpContentsOpensTheHelpFileOnItsContents) {
    start();
    browser().helpContentsMenu().click();
    ASSERT_EQ(desktop.help.helps().size(), 1u);
    EXPECT_EQ(desktop.help.helps()[0].file, folder.file("LUMORA.hlp"));
    // The contents page is reached by a keyword lookup, so both the command and the keyword
    // matter.
    EXPECT_EQ(desktop.help.helps()[0].command, platform::kHelpKey);
    EXPECT_EQ(desktop.help.helps()[0].keyword, "CONTENTS");
}

TEST_F(ViewerStartTest, TheAboutBoxGoesWithItsOkButtonAndItsCloseBox) {
    start();
    // Counted before any about box exists, so that each pass can show it left no form behind.
    const std::size_t live = desktop.windows.liveForms();
    const struct {
        const char* what;
        std::function<void(platform::AboutBox&)> close;
    } cases[] = {
        {"OK", [](platform::AboutBox& about) { about.control("Cmd_OK").click(); }},
        {"close box",
         [](platform::AboutBox& about) { about.closeRequested(platform::CloseReason::User); }},
    };
    for (const auto& c : cases) {
        browser().aboutMenu().click();
        platform::AboutBox* about = aboutBox();
        ASSERT_TRUE(about) << c.what;
        EXPECT_TRUE(about->visible()) << c.what;
        EXPECT_TRUE(about->topmost()) << c.what;
        EXPECT_EQ(about->control("Lbl_IconWorks").caption(), "LUMORA W95 and NT") << c.what;
        EXPECT_EQ(about->control("Lbl_Version").caption(), " Ver. 4.00") << c.what;
        EXPECT_EQ(about->rect().left, (1024 * 15 - platform::AboutBox::kWidth) / 2) << c.what;
        // The box may be destroyed by the time this returns, so the checks below ask for it again
        // instead of using the pointer.
        c.close(*about);
        // Unloaded from its own handler, and destroyed once that handler has returned.
        EXPECT_FALSE(aboutBox()) << c.what;
        EXPECT_FALSE(desktop.windows.findForm("AboutBox")) << c.what;
        EXPECT_EQ(desktop.windows.liveForms(), live) << c.what;
        EXPECT_TRUE(browser().visible()) << c.what;
    }
    // A second About replaces the box that is open.
    browser().aboutMenu().click();
    browser().aboutMenu().click();
    // One more than before, not two: opening the second box must have destroyed the first.
    EXPECT_EQ(desktop.windows.liveForms(), live + 1);
    ASSERT_TRUE(aboutBox());
    EXPECT_TRUE(aboutBox()->visible());
}

}  // namespace
