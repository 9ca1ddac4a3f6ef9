/*
 * Runs the InsertDoc and ViewATF menu commands against a fake desktop whose clock, clipboard,
 * focus, processes and dialogs the tests control. The fixture records each input at the moment it
 * is sent, and the tests then compare the order, the content and often the time of those inputs. A
 * plain word processor gets the series as pastes and keys, while an office suite gets a finished
 * document on its command line, which SuiteTest reads as the suite starts. Many tests end by
 * checking that the clipboard is empty and that clipboardBusy is back to 0. Two table tests at the
 * end check the helpers that recognise a suite and write paragraph text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "capture/series_document.h"
#include "capture/word_processor.h"
#include "common/files.h"

#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

// The default word processor, an office suite that opens documents named on its command line.
constexpr const char* kWriter = "/usr/bin/libreoffice --writer";
// A word processor that takes only keys, plain pictures and text.
constexpr const char* kPlain = "/opt/writer";
constexpr const char* kAskPath =
    "Please type in the correct MSWord path. Example: /usr/bin/libreoffice --writer";
constexpr const char* kAdministrator =
    "Please contact system administrator for correct MSWord path.";
// Goes in after the last name line, also when the user stops the series early. A window that
// closes ends the hand-off without it.
constexpr const char* kMarker = "~~*~~*~~*~~*~~*~~* End of this document *~~*~~*~~*~~*~~*~~";
constexpr const char* kDialogInTheWay =
    "The word processor shows a dialog, so nothing more is sent to it. Answer or close the "
    "dialog, then choose the command again.";

// What the word processor received: each paste as the clipboard held it, each typed text and
// key, with the time it came.
struct Received {
    // The wording comes from describe(), for example "picture 2", "keys {ESC}" or "typed " and a
    // path.
    std::string what;
    // Seconds on the fake clock since the test began, not since the command was chosen. A test
    // that runs a command twice has to subtract its own start time.
    double at;
    // Times are compared exactly, without a tolerance. The ViewATF test that compares whole
    // records relies on this; the tests that add up many pauses use EXPECT_NEAR on the time
    // instead.
    friend bool operator==(const Received&, const Received&) = default;
};

// Every test gets a started program and a recorder that fills received. A test that calls
// whenInputSent again replaces that recorder, so it must push into received itself if it wants to
// check the inputs afterwards.
class WordProcessorTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        start(false);
        // The description has to be made here, while the input is being sent: a paste is only
        // "^v", and what it stands for is on the clipboard just then. By the end of the command
        // the clipboard has been emptied.
        desktop.processes.whenInputSent([this](const std::string& input, bool literal) {
            received.push_back({describe(input, literal), desktop.clock.elapsedSeconds()});
        });
    }
    // Turns an input into the text the tests compare. Literal text is sorted out first, so that a
    // typed "^v" would not count as a paste; then come other keys, and only a real paste looks at
    // the focus and the clipboard.
    std::string describe(const std::string& input, bool literal) {
        if (literal)
            return "typed " + input;
        if (input != "^v")
            return "keys " + input;
        // Only window 1 counts as the document. A paste that reaches any other focused window is
        // reported as one into a dialog, whatever the clipboard holds.
        if (desktop.processes.focusedWindow() != fake::FakeProcesses::windowOf(1))
            return "paste into a dialog";
        // A picture wins over text when the clipboard has both. The pictures are numbered from 1
        // as in the file names, so number 1 is pictures[0].
        if (const platform::Picture picture = desktop.clipboard.pictureNow()) {
            for (int number = 1; number <= 3; ++number) {
                if (picture == pictures[number - 1])
                    return "picture " + std::to_string(number);
            }
            return "another picture";
        }
        // A paste from an empty clipboard shows up as "text (none)" instead of passing unseen.
        return "text " + desktop.clipboard.textNow().value_or("(none)");
    }
    // Makes screen1.BMP up to screen<count>.BMP loadable in the fixture's folder. The count must
    // not exceed 3, the size of pictures.
    void series(int count) {
        for (int number = 1; number <= count; ++number) {
            desktop.files.registerPicture(folder.file("screen" + std::to_string(number) + ".BMP"),
                                          pictures[number - 1]);
        }
    }
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const Received& r : received)
            out.push_back(r.what);
        return out;
    }
    // The line pasted after a picture: a carriage return, the full path, then line feed and
    // carriage return in that order. The comparison is exact, so a change in these characters
    // fails the tests.
    std::string nameLine(int number) const {
        return "text \r" + folder.file("screen" + std::to_string(number) + ".BMP") + "\n\r";
    }
    void runMenu(const char* name) { program->mainWindow().menu(name).click(); }
    // Writes the path file in the form the program itself uses, quoted and ended with CR LF, and
    // registers the program so that starting it succeeds. Without this call the program falls back
    // to kWriter, whose start fails unless a test has added it.
    void plainWordProcessor() {
        folder.write("wordpath.txt", std::string("\"") + kPlain + "\"\r\n");
        desktop.processes.addProgram(kPlain);
    }

    // No two are made alike, so describe() can tell which one was pasted.
    const platform::Picture pictures[3] = {fake::patternPicture(3, 2, 1),
                                           fake::patternPicture(4, 2, 2),
                                           fake::patternPicture(2, 5, 3)};
    std::vector<Received> received;
};

TEST_F(WordProcessorTest, TheSeriesUpToTheFirstGapThenTheMarkerAndTheClipboardIsLeftEmpty) {
    plainWordProcessor();
    series(3);
    runMenu("InsertDoc");
    // Each picture is left with Esc, as a word processor that keeps it selected needs.
    EXPECT_EQ(whats(),
              (std::vector<std::string>{"picture 1", "keys {ESC}", nameLine(1), "picture 2",
                                        "keys {ESC}", nameLine(2), "picture 3", "keys {ESC}",
                                        nameLine(3), std::string("text ") + kMarker}));
    // The pauses: 0.5 s after the start, 0.3 s after a picture, 0.1 s after a text.
    EXPECT_DOUBLE_EQ(received[0].at, 0.5);
    // Esc is sent once the 0.3 s after the picture have passed, 0.5 + 0.3 = 0.8. No pause follows
    // it, so the name line comes at 0.8 as well and the next picture 0.1 s later.
    EXPECT_NEAR(received[1].at, 0.8, 1e-9);
    EXPECT_NEAR(received[2].at, 0.8, 1e-9);
    EXPECT_NEAR(received[3].at, 0.9, 1e-9);
    // Each picture with its name takes 0.3 + 0.1 = 0.4 s, so three of them end at 0.5 + 1.2 = 1.7.
    // Index 9 is the marker, after three inputs for each of the three pictures, and its own pause
    // of 0.1 s brings the clock to 1.8.
    EXPECT_NEAR(received[9].at, 1.7, 1e-9);
    EXPECT_NEAR(desktop.clock.elapsedSeconds(), 1.8, 1e-9);
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{kPlain});
    EXPECT_FALSE(desktop.clipboard.textNow());
    EXPECT_FALSE(desktop.clipboard.pictureNow());
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

// The series is counted from 1 and ends at the first number missing, so a lone screen2.BMP is
// never reached. The marker is still pasted.
TEST_F(WordProcessorTest, WithoutPictureOneOnlyTheMarkerIsPasted) {
    plainWordProcessor();
    desktop.files.registerPicture(folder.file("screen2.BMP"), pictures[1]);
    runMenu("InsertDoc");
    EXPECT_EQ(whats(), std::vector<std::string>{std::string("text ") + kMarker});
}

TEST_F(WordProcessorTest, APasteWaitsUntilTheClipboardOffersWhatWasPutOnIt) {
    plainWordProcessor();
    series(1);
    // The clipboard now offers new content only after it has been looked at several times. The
    // first paste must therefore come later than the usual 0.5 s and still deliver the picture.
    desktop.clipboard.offerAfterLooks(3);
    runMenu("InsertDoc");
    ASSERT_EQ(whats().front(), "picture 1");
    EXPECT_GT(received[0].at, 0.5);
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(WordProcessorTest, AChangeOfKindWaitsUntilTheKindsAPasterKeepsAreOutOfDate) {
    plainWordProcessor();
    series(2);
    desktop.clipboard.keepListOfKinds(0.5);
    runMenu("InsertDoc");
    ASSERT_EQ(whats(), (std::vector<std::string>{"picture 1", "keys {ESC}", nameLine(1),
                                                 "picture 2", "keys {ESC}", nameLine(2),
                                                 std::string("text ") + kMarker}));
    // A text after a picture, or a picture after a text, comes 2.25 s after the paster asked,
    // not 0.5 s; the marker after a name is of the same kind and keeps its fixed pause.
    EXPECT_NEAR(received[2].at - received[1].at, 2.25 - 0.5, 1e-9);
    // Two waits add up here: the fixed 0.1 s after a text, then the 1.75 s for the change of kind,
    // 1.85 s in all.
    EXPECT_NEAR(received[3].at - received[2].at, 0.1 + 2.25 - 0.5, 1e-9);
    EXPECT_NEAR(received[6].at - received[5].at, 0.1, 1e-9);
}

TEST_F(WordProcessorTest, TheTextFileIsOpenedThroughFileOpenTypedLiterally) {
    plainWordProcessor();
    // The name is full of characters that have a meaning in key notation, such as ^ in "^v" and %
    // in "%fo", and has a two-byte UTF-8 letter at its end. Sent as keys it would trigger
    // commands, so it must arrive unchanged as literal text.
    const std::string textFile = folder.file("notes +^%~(){} \xc3\xa9.txt");
    program->state().setTextFile(textFile);
    runMenu("ViewATF");
    // The steps are 0.2 s after the menu keys, 0.5 s after the path and 0.2 s after Enter, which
    // ends the command at 1.4.
    EXPECT_EQ(received, (std::vector<Received>{
                            {"keys %fo", 0.5}, {"typed " + textFile, 0.7}, {"keys {ENTER}", 1.2}}));
    EXPECT_DOUBLE_EQ(desktop.clock.elapsedSeconds(), 1.4);
    EXPECT_EQ(desktop.processes.typedTexts().front().first, kPlain);
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(WordProcessorTest, ThePathWaitsForTheOpenDialogToTakeTheFocusWithinABound) {
    plainWordProcessor();
    program->state().setTextFile(folder.file("screen.TXT"));
    // The dialog takes the focus 1.5 s after the keys; one that never comes is not waited for
    // beyond ten seconds.
    int runs = 0;
    // In the first case the path is typed as soon as the dialog has the focus, at 2.0. In the
    // second it never gets it in time, and the path goes out anyway at 0.5 + 0.2 + 10 = 10.7.
    for (const auto& [focusAt, typedAt] : {std::pair{2.0, 2.0}, std::pair{100.0, 10.7}}) {
        received.clear();
        const double start = desktop.clock.elapsedSeconds();
        // Each run starts the word processor anew, so the second run has the document in window 2.
        const unsigned long document = fake::FakeProcesses::windowOf(++runs);
        desktop.processes.focusBy([this, start, document, at = focusAt] {
            return desktop.clock.elapsedSeconds() - start >= at ? fake::FakeProcesses::kDialog
                                                                : document;
        });
        runMenu("ViewATF");
        ASSERT_EQ(received.size(), 3u);
        // The times are relative to the start of the run, because the clock goes on between the
        // two. The tolerance leaves room for a focus that is looked at in small steps.
        EXPECT_NEAR(received[1].at - start, typedAt, 0.011) << "focus at " << focusAt;
    }
}

// With no path file present, the default command line is used and also written down, quoted and
// ended with CR LF.
TEST_F(WordProcessorTest, TheFirstRunWritesThePathFileByteForByte) {
    desktop.processes.addProgram(kWriter);
    runMenu("ViewATF");
    EXPECT_EQ(folder.read("wordpath.txt"), "\"/usr/bin/libreoffice --writer\"\r\n");
}

// A path file that exists but names nothing gives the default without being rewritten, unlike a
// missing one, which is created.
TEST_F(WordProcessorTest, ThePathFileIsFoundWhateverItsCaseAndAnEmptyOneGivesTheDefault) {
    struct Case {
        const char* name;
        const char* content;
        const char* started;
    };
    const Case cases[] = {
        {"WORDPATH.TXT", "\"/opt/writer --new\"\r\n", "/opt/writer --new"},
        {"wordpath.txt", "", kWriter},
        {"wordpath.txt", "\"\"\r\n", kWriter},
    };
    desktop.processes.addProgram("/opt/writer --new");
    desktop.processes.addProgram(kWriter);
    // The file is removed at the end of each round, because the next one may differ only in case.
    // Otherwise WORDPATH.TXT and wordpath.txt could lie side by side and leave open which one was
    // read.
    for (const Case& c : cases) {
        folder.write(c.name, c.content);
        runMenu("ViewATF");
        EXPECT_EQ(desktop.processes.started().back(), c.started) << c.content;
        EXPECT_EQ(folder.read(c.name), c.content) << "the file is left as it is";
        ::unlink(folder.file(c.name).c_str());
    }
}

TEST_F(WordProcessorTest, AFifoInThePlaceOfThePathFileGivesTheDefaultWithoutHanging) {
    // Opening a FIFO for reading normally blocks until somebody writes to it, so a program that
    // simply opened the path file would stop here for good.
    ASSERT_EQ(::mkfifo(folder.file("wordpath.txt").c_str(), 0644), 0);
    desktop.processes.addProgram(kWriter);
    runMenu("ViewATF");
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{kWriter});
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("wordpath.txt").c_str(), &info), 0);
    // Still a FIFO afterwards: the default was used but not written over it.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(WordProcessorTest, ThreeWrongCorrectionsEndWithTheAdministratorMessage) {
    // No program is registered, so the default and each correction fail to start. The check inside
    // the dialog shows that the clipboard counts as busy while the user is being asked.
    for (const char* typed : {"/no/first", "/no/second", "/no/third"}) {
        desktop.dialogs.expectInput(kAskPath, typed, [this, typed] {
            EXPECT_EQ(program->state().clipboardBusy(), 1) << typed;
        });
    }
    desktop.dialogs.expectMessage(kAdministrator);
    runMenu("InsertDoc");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(desktop.processes.started(),
              (std::vector<std::string>{kWriter, "/no/first", "/no/second", "/no/third"}));
    // Even a correction that failed is kept: the file holds the last path typed.
    EXPECT_EQ(folder.read("wordpath.txt"), "\"/no/third\"\r\n");
    EXPECT_EQ(desktop.dialogs.messages().back().title, common::kCaptureAppTitle);
    EXPECT_EQ(desktop.dialogs.messages().back().buttons, platform::Buttons::Ok);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(WordProcessorTest, AWorkingCorrectionIsKeptAndAnEmptyOneEndsTheCommand) {
    desktop.processes.addProgram(kPlain);
    desktop.dialogs.expectInput(kAskPath, kPlain);
    runMenu("ViewATF");
    EXPECT_EQ(whats().front(), "keys %fo");
    EXPECT_EQ(folder.read("wordpath.txt"), "\"/opt/writer\"\r\n");
    folder.write("wordpath.txt", "\"/no/writer\"\r\n");
    desktop.dialogs.expectInput(kAskPath, "");
    runMenu("ViewATF");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    // Still the three inputs of the first run, the menu keys, the path and Enter. The cancelled
    // second run added none.
    EXPECT_EQ(whats().size(), 3u);
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(WordProcessorTest, ACopyElsewhereDuringTheHandOffCapturesNothing) {
    plainWordProcessor();
    series(2);
    // Save to a file and capture text, as at every first start.
    bool copied = false;
    // This replaces the recorder, so received stays empty in this test. The exchange lets only the
    // first input make the copies, one of text and one of a picture, while the hand-off is under
    // way.
    desktop.processes.whenInputSent([&](const std::string&, bool) {
        if (!std::exchange(copied, true)) {
            desktop.clipboard.copyText("copied meanwhile");
            desktop.clipboard.copyPicture(fake::patternPicture(2, 2, 9));
        }
    });
    runMenu("InsertDoc");
    EXPECT_TRUE(copied);
    EXPECT_FALSE(folder.exists("screen.TXT"));
    EXPECT_EQ(program->state().pictureCounter(), 0);
    // Capturing must work again once the hand-off is over, and only what is copied from then on
    // may land in the file.
    desktop.clipboard.copyText("copied afterwards");
    const std::string captured = folder.read("screen.TXT");
    EXPECT_NE(captured.find("copied afterwards\r\n"), std::string::npos);
    EXPECT_EQ(captured.find("meanwhile"), std::string::npos);
}

TEST_F(WordProcessorTest, ClosingDuringAPauseStopsThereAndLeavesTheClipboardEmpty) {
    plainWordProcessor();
    series(3);
    desktop.dialogs.expectMessage("Grabbit will no longer send output to the printer or file.");
    // The window is closed from within the first input, before that input is recorded. A count of
    // 1 afterwards means that not even the Esc for the first picture was sent.
    desktop.processes.whenInputSent([&](const std::string&, bool) {
        if (received.empty())
            program->mainWindow().closeRequested(platform::CloseReason::User);
        received.push_back({"sent", 0});
    });
    runMenu("InsertDoc");
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_EQ(received.size(), 1u);
    EXPECT_FALSE(desktop.clipboard.pictureNow());
}

TEST_F(WordProcessorTest, ClosingDuringTheWaitsForAKeptListOrTheDialogStopsThere) {
    plainWordProcessor();
    series(2);
    desktop.dialogs.expectMessage("Grabbit will no longer send output to the printer or file.");
    const auto close = [this] {
        program->mainWindow().closeRequested(platform::CloseReason::User);
    };
    // The name line would wait for the picture's list to go out of date; the window closes
    // as the picture is left.
    desktop.clipboard.keepListOfKinds(0.5);
    desktop.processes.whenInputSent([&](const std::string& input, bool literal) {
        received.push_back({describe(input, literal), desktop.clock.elapsedSeconds()});
        if (input == "{ESC}")
            close();
    });
    runMenu("InsertDoc");
    EXPECT_TRUE(desktop.session.quitCalled());
    // The series stops between the Esc and the name line, so neither the name nor the marker is
    // sent.
    EXPECT_EQ(whats(), (std::vector<std::string>{"picture 1", "keys {ESC}"}));
    EXPECT_FALSE(desktop.clipboard.pictureNow());
    EXPECT_FALSE(desktop.clipboard.textNow());
}

TEST_F(WordProcessorTest, ClosingWhileWaitingForTheOpenDialogTypesNothing) {
    plainWordProcessor();
    program->state().setTextFile(folder.file("screen.TXT"));
    desktop.dialogs.expectMessage("Grabbit will no longer send output to the printer or file.");
    int looks = 0;
    // The dialog never takes the focus; the window closes while the command looks.
    desktop.processes.focusBy([&]() -> unsigned long {
        // Closing on the third look puts the close inside the wait for the dialog, after the menu
        // keys have gone out. The path must then stay untyped, although a wait that merely ran out
        // would have typed it.
        if (++looks == 3)
            program->mainWindow().closeRequested(platform::CloseReason::User);
        return fake::FakeProcesses::windowOf(1);
    });
    runMenu("ViewATF");
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_EQ(whats(), std::vector<std::string>{"keys %fo"});
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

// The document an office suite was given, read while it starts.
struct HandedDocument {
    // A series arrives as two arguments, "-n" and the document's path; a text file arrives as its
    // path alone.
    std::vector<std::string> arguments;
    std::string content;
};

// Adds the default office suite as a program that can be started, and looks at what it is handed
// at the moment it starts.
class SuiteTest : public WordProcessorTest {
  protected:
    void SetUp() override {
        WordProcessorTest::SetUp();
        desktop.processes.addProgram(kWriter);
        // Serves one start only. A test that runs a second command has to set it again, as the one
        // about the document's lifetime does.
        desktop.processes.duringNextActivation([this] {
            handed.arguments = desktop.processes.startedArguments().back();
            if (handed.arguments.size() == 2)
                handed.content = common::readFile(handed.arguments[1]).value_or("");
        });
    }
    // Where each piece stands in the document; npos when it is not there.
    std::vector<std::size_t> places(const std::vector<std::string>& pieces) const {
        std::vector<std::size_t> at;
        // find gives the first occurrence, so a piece should be long enough to appear only where
        // it is meant.
        for (const std::string& piece : pieces)
            at.push_back(handed.content.find(piece));
        return at;
    }

    HandedDocument handed;
};

TEST_F(SuiteTest, TheSeriesIsOneDocumentOpenedAsANewOneWithEachPictureInlineThenItsName) {
    series(3);
    runMenu("InsertDoc");
    ASSERT_EQ(handed.arguments.size(), 2u);
    EXPECT_EQ(handed.arguments[0], "-n");
    EXPECT_TRUE(handed.arguments[1].ends_with(".fodt"));
    std::vector<std::string> pieces;
    for (int number = 1; number <= 3; ++number) {
        // Sizes are stored in twips, 1440 to the inch, and written in inches with four decimals:
        // 720 twips would read 0.5000in.
        const platform::PictureData& p = *pictures[number - 1];
        char size[96];
        std::snprintf(size, sizeof size, "svg:width=\"%.4fin\" svg:height=\"%.4fin\"",
                      p.widthTwips / 1440, p.heightTwips / 1440);
        pieces.push_back("<text:p><draw:frame draw:name=\"Picture " + std::to_string(number) +
                         "\" text:anchor-type=\"as-char\" " + size);
        // The end of the picture's paragraph and the name's paragraph are searched for as one
        // piece, so nothing can stand between a picture and its name.
        pieces.push_back("</draw:frame></text:p>\n<text:p>" +
                         folder.file("screen" + std::to_string(number) + ".BMP") + "</text:p>");
    }
    // The closing tag belongs to the piece, which proves that the marker is the last paragraph of
    // the text.
    pieces.push_back(std::string("<text:p>") + kMarker + "</text:p>\n</office:text>");
    const std::vector<std::size_t> at = places(pieces);
    // Every piece must be there and must come after the one before it, which fixes the order of
    // the whole document.
    for (std::size_t i = 0; i < at.size(); ++i) {
        ASSERT_NE(at[i], std::string::npos) << pieces[i];
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << pieces[i];
        }
    }
    EXPECT_EQ(handed.content.find("Picture 4"), std::string::npos);
    ::unlink(handed.arguments[1].c_str());
    // Nothing is typed or pasted, and the clipboard is left empty.
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(desktop.clipboard.textNow());
    EXPECT_FALSE(desktop.clipboard.pictureNow());
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(SuiteTest, AStopWhileTheDocumentIsWrittenEndsItWithTheMarker) {
    series(3);
    // The stop comes while the second picture is being loaded. That picture is still written, the
    // third is not, and the marker closes the document.
    desktop.files.whenPictureLoaded([this](const std::string& path) {
        if (path == folder.file("screen2.BMP"))
            program->mainWindow().handOffStop().click();
    });
    runMenu("InsertDoc");
    ASSERT_EQ(handed.arguments.size(), 2u);
    const std::vector<std::size_t> at =
        places({"draw:name=\"Picture 1\"", "draw:name=\"Picture 2\"",
                std::string("<text:p>") + kMarker + "</text:p>"});
    EXPECT_LT(at[0], at[1]);
    EXPECT_LT(at[1], at[2]);
    // npos is the largest value of its type, so the two comparisons above already show that
    // pictures 1 and 2 were found. Only the marker needs this check.
    EXPECT_NE(at[2], std::string::npos);
    EXPECT_EQ(handed.content.find("Picture 3"), std::string::npos);
    EXPECT_FALSE(program->mainWindow().handOffStop().visible());
    EXPECT_FALSE(desktop.clipboard.textNow());
    ::unlink(handed.arguments[1].c_str());
}

TEST_F(SuiteTest, TheTextFileIsNamedOnTheCommandLineAndNothingIsTyped) {
    const std::string textFile = folder.file("notes +^%~(){} \xc3\xa9.txt");
    program->state().setTextFile(textFile);
    runMenu("ViewATF");
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{kWriter});
    // The path is passed as one argument, so its blank and special characters need no quoting or
    // escaping.
    EXPECT_EQ(handed.arguments, std::vector<std::string>{textFile});
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(SuiteTest, TheDocumentStaysForTheSuiteUntilTheNextSeries) {
    // The suite may read it only after a dialog of its own (a document recovery) is answered.
    series(1);
    desktop.processes.showDialogsFirst(1);
    runMenu("InsertDoc");
    ASSERT_EQ(handed.arguments.size(), 2u);
    const std::string first = handed.arguments[1];
    EXPECT_TRUE(common::fileExists(first));
    // A file of that pattern that is no document of ours stays.
    const std::string folder = first.substr(0, first.rfind('/'));
    // The link matches the name pattern but points nowhere. The next series removes the program's
    // own earlier document and must leave the link alone.
    const std::string link = folder + "/grabbit-series-linked.fodt";
    ASSERT_EQ(::symlink("/nonexistent", link.c_str()), 0);
    // The callback from SetUp was used up by the first start. This one only needs the new
    // arguments.
    desktop.processes.duringNextActivation(
        [this] { handed.arguments = desktop.processes.startedArguments().back(); });
    runMenu("InsertDoc");
    ASSERT_EQ(handed.arguments.size(), 2u);
    EXPECT_NE(handed.arguments[1], first);
    EXPECT_FALSE(common::fileExists(first));
    EXPECT_TRUE(common::fileExists(handed.arguments[1]));
    EXPECT_TRUE(common::fileExists(link));
    ::unlink(link.c_str());
    ::unlink(handed.arguments[1].c_str());
}

TEST_F(WordProcessorTest, NothingIsPastedIntoADialogThatTakesTheFocus) {
    plainWordProcessor();
    series(3);
    // A dialog comes up over the document once the first picture is in, and stays.
    bool dialog = false;
    desktop.processes.focusBy(
        [&] { return dialog ? fake::FakeProcesses::kDialog : fake::FakeProcesses::windowOf(1); });
    desktop.processes.whenInputSent([&](const std::string& input, bool literal) {
        // describe() runs before the dialog takes the focus. The other way round, this first paste
        // would be reported as one into a dialog.
        received.push_back({describe(input, literal), desktop.clock.elapsedSeconds()});
        dialog = true;
    });
    desktop.dialogs.expectMessage(kDialogInTheWay);
    runMenu("InsertDoc");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    // Not even the Esc for the picture is sent, since keys would reach the dialog too.
    EXPECT_EQ(whats(), std::vector<std::string>{"picture 1"});
    // The dialog was given ten seconds to go.
    EXPECT_NEAR(desktop.clock.elapsedSeconds(), 0.8 + 10, 0.02);
    EXPECT_FALSE(desktop.clipboard.textNow());
    EXPECT_FALSE(desktop.clipboard.pictureNow());
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(WordProcessorTest, ADialogThatGoesInTimeIsWaitedForAndTheSeriesGoesOn) {
    plainWordProcessor();
    series(1);
    // A tip over the document at the start, closed by the user after three seconds.
    desktop.processes.focusBy([&] {
        return desktop.clock.elapsedSeconds() < 3 ? fake::FakeProcesses::kDialog
                                                  : fake::FakeProcesses::windowOf(1);
    });
    runMenu("InsertDoc");
    EXPECT_EQ(whats(), (std::vector<std::string>{"picture 1", "keys {ESC}", nameLine(1),
                                                 std::string("text ") + kMarker}));
    // The usual 0.5 s have long passed when the dialog goes, so the paste follows at once, at 3 s.
    EXPECT_NEAR(received[0].at, 3, 0.011);
}

TEST_F(WordProcessorTest, AProgramThatShowsOnlyADialogGetsNothing) {
    plainWordProcessor();
    series(1);
    desktop.processes.showDialogsFirst(1);
    desktop.dialogs.expectMessage(kDialogInTheWay);
    runMenu("InsertDoc");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_TRUE(received.empty());
    // Set again because it covers one start only, and ViewATF starts the program a second time.
    desktop.processes.showDialogsFirst(1);
    desktop.dialogs.expectMessage(kDialogInTheWay);
    runMenu("ViewATF");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_TRUE(received.empty());
}

TEST_F(WordProcessorTest, TheMainWindowShowsHowFarTheSeriesIsAndAStopEndsItWithTheMarker) {
    plainWordProcessor();
    series(3);
    // series() only registers the pictures with the fake; here files of the same names also lie in
    // the folder. The captions below count three.
    for (int number = 1; number <= 3; ++number)
        folder.write("screen" + std::to_string(number) + ".BMP", "picture");
    platform::Control& progress = program->mainWindow().handOffProgress();
    platform::Control& stop = program->mainWindow().handOffStop();
    EXPECT_FALSE(progress.visible());
    EXPECT_FALSE(stop.visible());
    std::vector<std::string> shown;
    desktop.processes.whenInputSent([&](const std::string& input, bool literal) {
        received.push_back({describe(input, literal), desktop.clock.elapsedSeconds()});
        // The caption is taken before the stop is clicked, and only while both controls are
        // visible.
        if (input == "^v" && progress.visible() && stop.visible())
            shown.push_back(progress.caption());
        // The user stops while the second picture goes in.
        if (whats().back() == "picture 2")
            stop.click();
    });
    runMenu("InsertDoc");
    EXPECT_EQ(whats(), (std::vector<std::string>{"picture 1", "keys {ESC}", nameLine(1),
                                                 "picture 2", "keys {ESC}", nameLine(2),
                                                 std::string("text ") + kMarker}));
    // There is one entry for each paste; Esc adds none. Picture 2 appears three times, for the
    // picture, its name and the marker, which shows that the controls stay up until the marker is
    // in.
    EXPECT_EQ(shown,
              (std::vector<std::string>{" Picture 1 of 3", " Picture 1 of 3", " Picture 2 of 3",
                                        " Picture 2 of 3", " Picture 2 of 3"}));
    EXPECT_FALSE(progress.visible());
    EXPECT_FALSE(stop.visible());
    EXPECT_FALSE(desktop.clipboard.textNow());
    EXPECT_FALSE(desktop.clipboard.pictureNow());
    // The next run starts from the beginning again.
    received.clear();
    desktop.processes.whenInputSent([&](const std::string& input, bool literal) {
        received.push_back({describe(input, literal), desktop.clock.elapsedSeconds()});
    });
    runMenu("InsertDoc");
    // Three inputs for each of three pictures and the marker, 3 * 3 + 1 = 10: the earlier stop has
    // no effect on this run.
    EXPECT_EQ(whats().size(), 10u);
}

TEST_F(WordProcessorTest, TheCommandsAreNotStartedAgainWhileAHandOffRuns) {
    plainWordProcessor();
    series(1);
    desktop.processes.whenInputSent([&](const std::string& input, bool literal) {
        received.push_back({describe(input, literal), desktop.clock.elapsedSeconds()});
        // Both commands are chosen from inside the first paste, while the outer InsertDoc is still
        // running. They must do nothing: one start, and the four inputs of a series of one.
        if (received.size() == 1) {
            runMenu("InsertDoc");
            runMenu("ViewATF");
        }
    });
    runMenu("InsertDoc");
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{kPlain});
    EXPECT_EQ(whats().size(), 4u);
}

TEST(OfficeSuites, AreKnownByTheProgramTheirCommandLineNames) {
    // What counts is the name of the program, not its folders or arguments: an editor in a folder
    // called libreoffice-notes is no suite. A version in the name, quotes and an unquoted blank in
    // the path must not hide a suite.
    const std::pair<const char*, bool> cases[] = {
        {"/usr/bin/libreoffice --writer", true},
        {"libreoffice7.4 --writer", true},
        {"/usr/bin/soffice", true},
        {"lowriter --norestore", true},
        {"\"/opt/my office/program/soffice\" --writer", true},
        {"/opt/my office/program/soffice --writer", true},
        {"/opt/writer", false},
        {"/home/me/libreoffice-notes/editor --new", false},
        {"abiword", false},
        {"", false},
    };
    for (const auto& [commandLine, suite] : cases)
        EXPECT_EQ(capture::opensDocuments(commandLine), suite) << commandLine;
}

TEST(SeriesDocumentText, KeepsBlanksAndTabsAndHoldsNoControlCharacters) {
    // OpenDocument collapses runs of blanks, so a second, leading or trailing blank is written as
    // an element, while a single one between words stays. Control characters and broken UTF-8
    // become U+FFFD, the bytes EF BF BD: "\xff\xc3" gives two, while "\xc2\x85" is one valid
    // control character and gives one. A quotation mark may stay, as this is element text and not
    // an attribute.
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/a b/screen1.BMP", "/tmp/a b/screen1.BMP"},
        {"a  b", "a <text:s text:c=\"1\"/>b"},
        {" lead", "<text:s text:c=\"1\"/>lead"},
        {"end ", "end<text:s text:c=\"1\"/>"},
        {"a\tb", "a<text:tab/>b"},
        {"\r/x\n\r", "\xef\xbf\xbd/x\xef\xbf\xbd\xef\xbf\xbd"},
        {"<&>\"", "&lt;&amp;&gt;\""},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"bad\xff\xc3", "bad\xef\xbf\xbd\xef\xbf\xbd"},
        {"next\xc2\x85line", "next\xef\xbf\xbdline"},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(capture::paragraphText(text), written) << text;
}

}  // namespace
