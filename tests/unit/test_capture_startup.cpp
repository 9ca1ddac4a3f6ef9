#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/files.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

using platform::Answer;

class CaptureStartupTest : public fake::CaptureFixture {
  protected:
    void appendTo(const std::string& name, const std::string& text) const {
        std::ofstream(folder.file(name), std::ios::app | std::ios::binary) << text;
    }
    std::string selectedOutput() const {
        std::string selected;
        for (const char* name : {"Option1", "Option2", "Option3", "Option4"}) {
            if (control(name).value() == 1)
                selected += name;
        }
        return selected;
    }
    std::string tickedChecks() const {
        std::string ticked;
        for (const char* name : {"Check1", "Check2", "Check3", "Check4"}) {
            if (control(name).value() == 1)
                ticked += name;
        }
        return ticked;
    }
};

// With neither file present the defaults are written during the start itself, not first at the
// close, so both files can be read here while the program is still running.
TEST_F(CaptureStartupTest, FirstStartInAnEmptyFolder) {
    start();
    const std::string p = folder.path();
    EXPECT_EQ(folder.read("GRABBIT.sys"), "1\r\n");
    EXPECT_EQ(folder.read("GRABBIT.INI"),
              p + "/screen\r\n" + p + "/screen.TXT\r\n0,1,0,0,1,1,1,1\r\n");
    for (const auto& box : desktop.dialogs.messages())
        EXPECT_EQ(box.title, "grabbit");
    EXPECT_EQ(selectedOutput(), "Option2");
    EXPECT_EQ(tickedChecks(), "Check1Check2Check3Check4");
    EXPECT_EQ(control("Check5").value(), 1);
    EXPECT_EQ(control("Option5").value(), 1);
    for (const char* name : {"Check1", "Check2", "Check3", "Check4", "Check5"}) {
        EXPECT_EQ(control(name).foreColor(), common::kBlue) << name;
    }
    auto& window = program->mainWindow();
    EXPECT_TRUE(window.visible());
    EXPECT_TRUE(window.topmost());
    EXPECT_EQ(window.caption(), "GRABBIT W95 and NT");
    // Centred by halving the space left over: (15360 - 5055) / 2 = 5152.5 across and (11520 -
    // 6480) / 2 = 2520 down. The division is by 2.0, so the half is kept.
    EXPECT_EQ(window.rect().left, (1024 * 15 - 5055) / 2.0);
    EXPECT_EQ(window.rect().top, (768 * 15 - 6480) / 2.0);
    EXPECT_TRUE(window.menu("OnlineHelp").checked());
    EXPECT_EQ(program->state().captureRect(), (capture::CaptureRect{100, 75, 200, 175}));
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

// selected and ticked hold the joined names that selectedOutput() and tickedChecks() return.
struct SettingsCase {
    const char* line3;
    const char* selected;
    const char* ticked;
    const char* writtenBack;  // line 3 after a save
};

TEST_F(CaptureStartupTest, SettingsLineThreeIsApplied) {
    helpOff();
    const SettingsCase cases[] = {
        {"1,0,0,1,1,0,0,0", "Option4", "Check1", "0,0,0,1,1,0,0,0"},
        {"0,0,0,0,0,0,0,0", "", "", "0,0,0,0,0,0,0,0"},
        {"1,0,1,0,0,1,0,1", "Option3", "Check2Check4", "0,0,1,0,0,1,0,1"},
        {"2,0,0,0,1,1,5,1", "", "Check1Check2Check4", "0,0,0,0,1,1,0,1"},
        // Too few values, or a value that is no number: the defaults, written back.
        {"0,1,0,0,1", "Option2", "Check1Check2Check3Check4", "0,1,0,0,1,1,1,1"},
        {"0,1,0,0,1,1,one,1", "Option2", "Check1Check2Check3Check4", "0,1,0,0,1,1,1,1"},
    };
    for (const SettingsCase& c : cases) {
        folder.write("GRABBIT.INI", "/x/shot\r\n/x/notes.txt\r\n" + std::string(c.line3) + "\r\n");
        start(false);
        EXPECT_EQ(selectedOutput(), c.selected) << c.line3;
        EXPECT_EQ(tickedChecks(), c.ticked) << c.line3;
        EXPECT_EQ(control("Check3").foreColor(),
                  control("Check3").value() == 1 ? common::kBlue : common::kRed);
        program->context().SaveCaptureSettings();
        const auto lines = common::splitLines(folder.read("GRABBIT.INI"));
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2], c.writtenBack) << c.line3;
    }
}

// A file that cannot be used is replaced on disk during the start, not just ignored in memory.
TEST_F(CaptureStartupTest, BadSettingsFilesGiveTheDefaults) {
    helpOff();
    const std::string defaults =
        folder.path() + "/screen\r\n" + folder.path() + "/screen.TXT\r\n0,1,0,0,1,1,1,1\r\n";
    // The explicit length of 5 keeps the zero bytes in the string, which would otherwise end it at
    // once. The last text has the right first two lines but a third of 2 << 20 = 2097152 digits,
    // so its length alone rules it out.
    const std::string cases[] = {
        "", "/a\r\n", std::string("\0\0\0\xff\xfe", 5),
        "/a\r\n/b\r\n" + std::string(2 << 20, '1'),  // overlong
    };
    for (const std::string& content : cases) {
        folder.write("GRABBIT.INI", content);
        start(false);
        EXPECT_EQ(folder.read("GRABBIT.INI"), defaults);
        EXPECT_EQ(program->state().bitmapBase(), folder.path() + "/screen");
    }
}

TEST_F(CaptureStartupTest, ChangesDuringTheHelpBoxesAreHandledInOrderOnTheLoadedSettings) {
    const std::string p = folder.path();
    folder.write("GRABBIT.INI", p + "/shot\r\n" + p + "/notes.txt\r\n0,0,1,0,1,1,1,0\r\n");
    const auto texts = capture::startupHelpTexts();
    desktop.dialogs.expectMessage(texts[0], Answer::Ok,
                                  [&] { desktop.clipboard.copyText("early text"); });
    desktop.dialogs.expectMessage(texts[1]);
    desktop.dialogs.expectMessage(texts[2], Answer::Ok, [&] {
        desktop.clipboard.copyText("later text");
        desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    });
    desktop.dialogs.expectMessage(texts[3]);
    desktop.dialogs.expectMessage(texts[4]);
    program = std::make_unique<capture::CaptureProgram>(desktop);
    ASSERT_TRUE(program->start());
    // After the start, each change as it came, in order: both texts into the stored text file,
    // and the picture saved under the stored base name and printed.
    EXPECT_EQ(folder.read("notes.txt"), "early text\r\nlater text\r\n");
    EXPECT_TRUE(folder.exists("shot1.BMP"));
    EXPECT_FALSE(folder.exists("shot2.BMP"));
    EXPECT_EQ(desktop.printing.printed().size(), 1u);
    EXPECT_EQ(program->captureTrigger().textBuffer(), "early text\r\nlater text\r\n");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

TEST_F(CaptureStartupTest, AnAppendLeftUnfinishedIsCutBackAndAUsersLineIsNot) {
    folder.write("screen.TXT", "first\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(folder.file("screen.TXT").c_str(), &status), 0);
    // As a kill half way through the next record leaves the folder.
    folder.write(".grabbit-append", std::to_string(status.st_dev) + ' ' +
                                        std::to_string(status.st_ino) + " 7\n" +
                                        folder.file("screen.TXT"));
    appendTo("screen.TXT", "the second rec");
    helpOff();
    start(false);
    EXPECT_EQ(folder.read("screen.TXT"), "first\r\n");
    EXPECT_FALSE(folder.exists(".grabbit-append"));
    desktop.clipboard.copyText("second");
    EXPECT_EQ(folder.read("screen.TXT"), "first\r\n\r\n22/12/2026 10:00:00\r\nsecond\r\n");

    // A line the user added by hand, without a line end, is no unfinished append.
    appendTo("screen.TXT", "my own line");
    start(false);
    EXPECT_EQ(folder.read("screen.TXT"),
              "first\r\n\r\n22/12/2026 10:00:00\r\nsecond\r\nmy own line");
}

// Nothing is copied after the text, so it is still on the clipboard when the held-back capture
// runs. It goes to the path on the second settings line, with a line end added.
TEST_F(CaptureStartupTest, TextCopiedDuringTheHelpBoxesGoesToTheStoredTextFile) {
    const std::string p = folder.path();
    folder.write("GRABBIT.INI", p + "/shot\r\n" + p + "/notes.txt\r\n0,1,0,0,1,1,1,0\r\n");
    const auto texts = capture::startupHelpTexts();
    desktop.dialogs.expectMessage(texts[0]);
    desktop.dialogs.expectMessage(texts[1], Answer::Ok,
                                  [&] { desktop.clipboard.copyText("early text"); });
    // The remaining boxes still appear and need their entries, or the queue would not match the
    // messages shown.
    for (std::size_t box = 2; box < texts.size(); ++box)
        desktop.dialogs.expectMessage(texts[box]);
    program = std::make_unique<capture::CaptureProgram>(desktop);
    ASSERT_TRUE(program->start());
    EXPECT_EQ(folder.read("notes.txt"), "early text\r\n");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

// Both changes made here must reach the disk although no message is shown: Option1 turns 0,1,0,0
// into 1,0,0,0, and the click on OnlineHelp turns the flag from 0 to 1.
TEST_F(CaptureStartupTest, ThePlatformShuttingDownStoresEverythingWithoutTheNotice) {
    helpOff();
    start(false);
    control("Option1").click();
    program->mainWindow().menu("OnlineHelp").click();
    desktop.session.shutDown();
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_TRUE(desktop.dialogs.messages().empty());
    EXPECT_EQ(common::splitLines(folder.read("GRABBIT.INI"))[2], "1,0,0,0,1,1,1,1");
    EXPECT_EQ(folder.read("GRABBIT.sys"), "1\r\n");
}

// A shutdown in the first box is put off: the other boxes still come, start() still returns true,
// and the program quits by the end of it. The settings file must come out unchanged, which shows
// that the stored values were loaded before anything was written back; otherwise the defaults
// would replace them.
TEST_F(CaptureStartupTest, AShutdownDuringTheHelpBoxesClosesOnTheLoadedSettings) {
    const std::string settings = "/x/shot\r\n/x/notes.txt\r\n1,0,0,0,0,0,0,0\r\n";
    folder.write("GRABBIT.INI", settings);
    const auto texts = capture::startupHelpTexts();
    desktop.dialogs.expectMessage(texts[0], Answer::Ok, [&] {
        desktop.session.shutDown();
        // Checked inside the callback, because quitting must not happen while the box is still up.
        EXPECT_FALSE(desktop.session.quitCalled());
        // This copy comes after the shutdown and must not lead to a capture.
        desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    });
    for (std::size_t box = 1; box < texts.size(); ++box)
        desktop.dialogs.expectMessage(texts[box]);
    program = std::make_unique<capture::CaptureProgram>(desktop);
    ASSERT_TRUE(program->start());
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_EQ(folder.read("GRABBIT.INI"), settings);
    EXPECT_TRUE(desktop.printing.printed().empty()) << "a capture ran after the shutdown";
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

TEST_F(CaptureStartupTest, HelpFlagValues) {
    // 0: no boxes, item unticked; another number: no boxes, item ticked; unreadable: rewritten 1.
    folder.write("GRABBIT.sys", "0\r\n");
    start(false);
    EXPECT_FALSE(program->mainWindow().menu("OnlineHelp").checked());
    folder.write("GRABBIT.sys", "7\r\n");
    start(false);
    EXPECT_TRUE(program->mainWindow().menu("OnlineHelp").checked());
    folder.write("GRABBIT.sys", "garbage");
    start(true);
    EXPECT_EQ(folder.read("GRABBIT.sys"), "1\r\n");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

// The first start leaves the flag at 1, the click clears the tick, and closing writes 0. The
// second start then reads that 0 and shows no boxes.
TEST_F(CaptureStartupTest, TogglingOnlineHelpOffIsKeptForTheNextStart) {
    start();
    program->mainWindow().menu("OnlineHelp").click();
    desktop.dialogs.expectMessage("Grabbit will no longer send output to the printer or file.");
    program->mainWindow().closeRequested(platform::CloseReason::User);
    EXPECT_EQ(folder.read("GRABBIT.sys"), "0\r\n");
    start(false);
    EXPECT_FALSE(program->mainWindow().menu("OnlineHelp").checked());
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

// The folder starts out empty, so any file the second instance wrote would be seen. Its start()
// returns false and leaves the window hidden.
TEST_F(CaptureStartupTest, ASecondInstanceLeavesEverythingAlone) {
    desktop.session.setPreviousInstance(true);
    capture::CaptureProgram second(desktop);
    EXPECT_FALSE(second.start());
    EXPECT_FALSE(second.mainWindow().visible());
    EXPECT_FALSE(folder.exists("GRABBIT.INI"));
    EXPECT_FALSE(folder.exists("GRABBIT.sys"));
    EXPECT_TRUE(desktop.dialogs.messages().empty());
}

TEST_F(CaptureStartupTest, ClosingShowsTheNoticeAndStoresThePanel) {
    helpOff();
    start(false);
    control("Option1").click();
    control("Check2").click();
    EXPECT_EQ(control("Check2").foreColor(), common::kRed);
    desktop.dialogs.expectMessage("Grabbit will no longer send output to the printer or file.");
    program->mainWindow().closeRequested(platform::CloseReason::User);
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    // Measured against the defaults 0,1,0,0,1,1,1,1: Option1 takes over from Option2, and the
    // click on Check2 clears the sixth value.
    EXPECT_EQ(common::splitLines(folder.read("GRABBIT.INI"))[2], "1,0,0,0,1,0,1,1");
    EXPECT_EQ(folder.read("GRABBIT.sys"), "0\r\n");
}

TEST_F(CaptureStartupTest, ExitAsksFirst) {
    helpOff();
    start(false);
    const std::string question =
        "If you press \"Yes\" Grabbit will no longer send output to the printer or file.  If you "
        "press \"No\" Grabbit will capture and send output to the printer.";
    desktop.dialogs.expectMessage(question, Answer::No);
    control("Check4").click();
    program->mainWindow().menu("mnuExit").click();
    EXPECT_FALSE(desktop.session.quitCalled());
    EXPECT_TRUE(program->mainWindow().visible());
    // The last value is still 1 although Check4 was just unticked: answering No stores nothing.
    // The change reaches the file only with the Yes below.
    EXPECT_EQ(common::splitLines(folder.read("GRABBIT.INI"))[2], "0,1,0,0,1,1,1,1");

    desktop.dialogs.expectMessage(question, Answer::Yes);
    program->mainWindow().menu("mnuExit").click();
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_EQ(common::splitLines(folder.read("GRABBIT.INI"))[2], "0,1,0,0,1,1,1,0");
    const auto& last = desktop.dialogs.messages().back();
    EXPECT_EQ(last.title, "GRABBIT W95 and NT");
    EXPECT_EQ(last.text, question);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

// The executable folder does not exist, so neither settings file can be written. One message
// covers both and comes before the help boxes, which appear because no flag can be read. Closing
// brings only the usual notice, not a second report.
TEST_F(CaptureStartupTest, AnUnwritableFolderIsReportedOnceAndTheDefaultsRun) {
    desktop.session.setExecutableFolder(folder.path() + "/missing/");
    desktop.dialogs.expectMessage("Grabbit cannot write its settings*");
    for (const auto& text : capture::startupHelpTexts())
        desktop.dialogs.expectMessage(text);
    program = std::make_unique<capture::CaptureProgram>(desktop);
    ASSERT_TRUE(program->start());
    EXPECT_EQ(control("Option2").value(), 1);
    desktop.dialogs.expectMessage("Grabbit will no longer send output to the printer or file.");
    program->mainWindow().closeRequested(platform::CloseReason::User);
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

// Opening a FIFO for reading normally blocks until a writer appears, so an ordinary read would
// hang the start. Both are replaced by regular files, which is why their contents can be read
// afterwards.
TEST_F(CaptureStartupTest, FifosInTheSettingsFilesPlaceGiveTheDefaultsWithoutWaiting) {
    ASSERT_EQ(::mkfifo(folder.file("GRABBIT.INI").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.file("GRABBIT.sys").c_str(), 0600), 0);
    start();
    EXPECT_EQ(control("Option2").value(), 1);
    EXPECT_EQ(folder.read("GRABBIT.sys"), "1\r\n");
    EXPECT_EQ(common::splitLines(folder.read("GRABBIT.INI"))[2], "0,1,0,0,1,1,1,1");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

TEST_F(CaptureStartupTest, AFolderInTheSettingsFilesPlaceIsReportedByItsName) {
    helpOff();
    std::filesystem::create_directory(folder.file("GRABBIT.INI"));
    desktop.dialogs.expectMessage("Grabbit cannot write its settings file " +
                                  folder.file("GRABBIT.INI") + ": that name is a folder. *");
    start(false);
    EXPECT_EQ(control("Option2").value(), 1);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

// A leftover is named with a dot, the target file's name, another dot and six letters or digits;
// the case of the target's name does not matter. Series files count only with numbers 1 to 999 and
// only in the folder of the stored base. Most names to be kept break one part of this: no leading
// dot, five characters at the end, number 0, 07 or 1000, another base or another folder. The
// user's own notes.TXT is not covered either.
TEST_F(CaptureStartupTest, TheStartRemovesTheTemporariesACrashLeftAndNothingElse) {
    helpOff();
    std::filesystem::create_directory(folder.file("shots"));
    // The base lies in a subfolder, so the search for series leftovers has to follow the stored
    // path and not the settings folder.
    folder.write("GRABBIT.INI", folder.file("shots/cap") + "\r\n" + folder.file("notes.TXT") +
                                    "\r\n0,1,0,0,1,1,1,1\r\n");
    const std::vector<std::string> stale{".GRABBIT.INI.a1B2c3",    ".grabbit.sys.Zz09Aa",
                                         ".Bitmpath.txt.q1w2e3",   ".wordpath.txt.Q1W2E3",
                                         "shots/.cap7.BMP.x1y2z3", "shots/.CAP999.bmp.AAAAAA"};
    const std::vector<std::string> kept{".notes.TXT.a1B2c3",         "GRABBIT.INI.a1B2c3",
                                        ".GRABBIT.INI.a1B2c",        "shots/.cap.BMP.x1y2z3",
                                        "shots/.cap1000.BMP.x1y2z3", "shots/.cap7.BMP",
                                        ".cap7.BMP.x1y2z3",          "shots/.other7.BMP.x1y2z3",
                                        "shots/.cap07.BMP.x1y2z3",   "shots/.cap0.BMP.x1y2z3"};
    for (const auto& name : stale)
        folder.write(name, "left by a crash");
    for (const auto& name : kept)
        folder.write(name, "someone else's");
    start(false);
    for (const auto& name : stale)
        EXPECT_FALSE(folder.exists(name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(folder.exists(name)) << name;
}

TEST_F(CaptureStartupTest, TheIconShowsTheHotKeysAndPrinterSetupOpensThePrinterDialog) {
    helpOff();
    start(false);
    desktop.dialogs.expectMessage(capture::hotKeyText());
    control("Image1").click();
    EXPECT_EQ(desktop.dialogs.messages().back().title, "grabbit");
    // A find() result of 0 means that the text begins with these words.
    EXPECT_EQ(desktop.dialogs.messages().back().text.find("1. Print Active Windows"), 0u);
    program->mainWindow().menu("PrinterSetup").click();
    EXPECT_EQ(desktop.printing.printerSetups(), 1);
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
}

TEST_F(CaptureStartupTest, HelpContentsAndF1OpenTheHelpFile) {
    helpOff();
    start(false);
    // A check box has the focus when F1 is pressed, and the key must still open the help. The menu
    // item has to lead to the same request.
    control("Check2").setFocus();
    program->mainWindow().keyDown(platform::key::kF1, 0);
    program->mainWindow().menu("HelpContents").click();
    ASSERT_EQ(desktop.help.helps().size(), 2u);
    for (const auto& help : desktop.help.helps()) {
        EXPECT_EQ(help.file, folder.path() + "/GRABBIT.hlp");
        EXPECT_EQ(help.command, 0x101);
        EXPECT_EQ(help.keyword, "contents");
    }
}

}  // namespace
