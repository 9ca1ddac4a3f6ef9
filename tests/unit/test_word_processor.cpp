#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

constexpr const char* kWriter = "/usr/bin/libreoffice --writer";
constexpr const char* kAskPath =
    "Please type in the correct MSWord path. Example: /usr/bin/libreoffice --writer";
constexpr const char* kAdministrator =
    "Please contact system administrator for correct MSWord path.";
constexpr const char* kMarker = "~~*~~*~~*~~*~~*~~* End of this document *~~*~~*~~*~~*~~*~~";

// What the word processor received: each paste as the clipboard held it, each typed text and
// key, with the time it came.
struct Received {
    std::string what;
    double at;
    friend bool operator==(const Received&, const Received&) = default;
};

class WordProcessorTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        start(false);
        desktop.processes.whenInputSent([this](const std::string& input, bool literal) {
            received.push_back({describe(input, literal), desktop.clock.elapsedSeconds()});
        });
    }
    std::string describe(const std::string& input, bool literal) {
        if (literal)
            return "typed " + input;
        if (input != "^v")
            return "keys " + input;
        if (const platform::Picture picture = desktop.clipboard.pictureNow()) {
            for (int number = 1; number <= 3; ++number) {
                if (picture == pictures[number - 1])
                    return "picture " + std::to_string(number);
            }
            return "another picture";
        }
        return "text " + desktop.clipboard.textNow().value_or("(none)");
    }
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
    std::string nameLine(int number) const {
        return "text \r" + folder.file("screen" + std::to_string(number) + ".BMP") + "\n\r";
    }
    void runMenu(const char* name) { program->mainWindow().menu(name).click(); }

    const platform::Picture pictures[3] = {fake::patternPicture(3, 2, 1),
                                           fake::patternPicture(4, 2, 2),
                                           fake::patternPicture(2, 5, 3)};
    std::vector<Received> received;
};

TEST_F(WordProcessorTest, TheSeriesUpToTheFirstGapThenTheMarkerAndTheClipboardIsLeftEmpty) {
    desktop.processes.addProgram(kWriter);
    series(3);
    runMenu("InsertDoc");
    // Each picture is left with Esc, as a word processor that keeps it selected needs.
    EXPECT_EQ(whats(),
              (std::vector<std::string>{"picture 1", "keys {ESC}", nameLine(1), "picture 2",
                                        "keys {ESC}", nameLine(2), "picture 3", "keys {ESC}",
                                        nameLine(3), std::string("text ") + kMarker}));
    // The pauses: 0.5 s after the start, 0.3 s after a picture, 0.1 s after a text.
    EXPECT_DOUBLE_EQ(received[0].at, 0.5);
    EXPECT_NEAR(received[1].at, 0.8, 1e-9);
    EXPECT_NEAR(received[2].at, 0.8, 1e-9);
    EXPECT_NEAR(received[3].at, 0.9, 1e-9);
    EXPECT_NEAR(received[9].at, 1.7, 1e-9);
    EXPECT_NEAR(desktop.clock.elapsedSeconds(), 1.8, 1e-9);
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{kWriter});
    EXPECT_FALSE(desktop.clipboard.textNow());
    EXPECT_FALSE(desktop.clipboard.pictureNow());
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(WordProcessorTest, WithoutPictureOneOnlyTheMarkerIsPasted) {
    desktop.processes.addProgram(kWriter);
    desktop.files.registerPicture(folder.file("screen2.BMP"), pictures[1]);
    runMenu("InsertDoc");
    EXPECT_EQ(whats(), std::vector<std::string>{std::string("text ") + kMarker});
}

TEST_F(WordProcessorTest, APasteWaitsUntilTheClipboardOffersWhatWasPutOnIt) {
    desktop.processes.addProgram(kWriter);
    series(1);
    desktop.clipboard.offerAfterLooks(3);
    runMenu("InsertDoc");
    ASSERT_EQ(whats().front(), "picture 1");
    EXPECT_GT(received[0].at, 0.5);
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(WordProcessorTest, AChangeOfKindWaitsUntilTheKindsAPasterKeepsAreOutOfDate) {
    desktop.processes.addProgram(kWriter);
    series(2);
    desktop.clipboard.keepListOfKinds(0.5);
    runMenu("InsertDoc");
    ASSERT_EQ(whats(), (std::vector<std::string>{"picture 1", "keys {ESC}", nameLine(1),
                                                 "picture 2", "keys {ESC}", nameLine(2),
                                                 std::string("text ") + kMarker}));
    // A text after a picture, or a picture after a text, comes 2.25 s after the paster asked,
    // not 0.5 s; the marker after a name is of the same kind and keeps its fixed pause.
    EXPECT_NEAR(received[2].at - received[1].at, 2.25 - 0.5, 1e-9);
    EXPECT_NEAR(received[3].at - received[2].at, 0.1 + 2.25 - 0.5, 1e-9);
    EXPECT_NEAR(received[6].at - received[5].at, 0.1, 1e-9);
}

TEST_F(WordProcessorTest, TheTextFileIsOpenedThroughFileOpenTypedLiterally) {
    desktop.processes.addProgram(kWriter);
    const std::string textFile = folder.file("notes +^%~(){} \xc3\xa9.txt");
    program->state().setTextFile(textFile);
    runMenu("ViewATF");
    EXPECT_EQ(received, (std::vector<Received>{
                            {"keys %fo", 0.5}, {"typed " + textFile, 0.7}, {"keys {ENTER}", 1.2}}));
    EXPECT_DOUBLE_EQ(desktop.clock.elapsedSeconds(), 1.4);
    EXPECT_EQ(desktop.processes.typedTexts().front().first, kWriter);
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(WordProcessorTest, ThePathWaitsForTheOpenDialogToTakeTheFocusWithinABound) {
    desktop.processes.addProgram(kWriter);
    program->state().setTextFile(folder.file("screen.TXT"));
    // The dialog takes the focus 1.5 s after the keys; one that never comes is not waited for
    // beyond ten seconds.
    for (const auto& [focusAt, typedAt] : {std::pair{2.0, 2.0}, std::pair{100.0, 10.7}}) {
        received.clear();
        const double start = desktop.clock.elapsedSeconds();
        desktop.processes.focusBy(
            [this, start, at = focusAt] { return desktop.clock.elapsedSeconds() - start >= at; });
        runMenu("ViewATF");
        ASSERT_EQ(received.size(), 3u);
        EXPECT_NEAR(received[1].at - start, typedAt, 0.011) << "focus at " << focusAt;
    }
}

TEST_F(WordProcessorTest, TheFirstRunWritesThePathFileByteForByte) {
    desktop.processes.addProgram(kWriter);
    runMenu("ViewATF");
    EXPECT_EQ(folder.read("wordpath.txt"), "\"/usr/bin/libreoffice --writer\"\r\n");
}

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
    for (const Case& c : cases) {
        folder.write(c.name, c.content);
        runMenu("ViewATF");
        EXPECT_EQ(desktop.processes.started().back(), c.started) << c.content;
        EXPECT_EQ(folder.read(c.name), c.content) << "the file is left as it is";
        ::unlink(folder.file(c.name).c_str());
    }
}

TEST_F(WordProcessorTest, AFifoInThePlaceOfThePathFileGivesTheDefaultWithoutHanging) {
    ASSERT_EQ(::mkfifo(folder.file("wordpath.txt").c_str(), 0644), 0);
    desktop.processes.addProgram(kWriter);
    runMenu("ViewATF");
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{kWriter});
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("wordpath.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(WordProcessorTest, ThreeWrongCorrectionsEndWithTheAdministratorMessage) {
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
    EXPECT_EQ(folder.read("wordpath.txt"), "\"/no/third\"\r\n");
    EXPECT_EQ(desktop.dialogs.messages().back().title, common::kCaptureAppTitle);
    EXPECT_EQ(desktop.dialogs.messages().back().buttons, platform::Buttons::Ok);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(WordProcessorTest, AWorkingCorrectionIsKeptAndAnEmptyOneEndsTheCommand) {
    desktop.processes.addProgram("/opt/writer");
    desktop.dialogs.expectInput(kAskPath, "/opt/writer");
    runMenu("ViewATF");
    EXPECT_EQ(whats().front(), "keys %fo");
    EXPECT_EQ(folder.read("wordpath.txt"), "\"/opt/writer\"\r\n");
    folder.write("wordpath.txt", "\"/no/writer\"\r\n");
    desktop.dialogs.expectInput(kAskPath, "");
    runMenu("ViewATF");
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    EXPECT_EQ(whats().size(), 3u);
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

TEST_F(WordProcessorTest, ACopyElsewhereDuringTheHandOffCapturesNothing) {
    desktop.processes.addProgram(kWriter);
    series(2);
    // Save to a file and capture text, as at every first start.
    bool copied = false;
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
    desktop.clipboard.copyText("copied afterwards");
    const std::string captured = folder.read("screen.TXT");
    EXPECT_NE(captured.find("copied afterwards\r\n"), std::string::npos);
    EXPECT_EQ(captured.find("meanwhile"), std::string::npos);
}

TEST_F(WordProcessorTest, ClosingDuringAPauseStopsThereAndLeavesTheClipboardEmpty) {
    desktop.processes.addProgram(kWriter);
    series(3);
    desktop.dialogs.expectMessage("Grabbit will no longer send output to the printer or file.");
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
    desktop.processes.addProgram(kWriter);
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
    EXPECT_EQ(whats(), (std::vector<std::string>{"picture 1", "keys {ESC}"}));
    EXPECT_FALSE(desktop.clipboard.pictureNow());
    EXPECT_FALSE(desktop.clipboard.textNow());
}

TEST_F(WordProcessorTest, ClosingWhileWaitingForTheOpenDialogTypesNothing) {
    desktop.processes.addProgram(kWriter);
    program->state().setTextFile(folder.file("screen.TXT"));
    desktop.dialogs.expectMessage("Grabbit will no longer send output to the printer or file.");
    int looks = 0;
    // The dialog never takes the focus; the window closes while the command looks.
    desktop.processes.focusBy([&]() -> unsigned long {
        if (++looks == 3)
            program->mainWindow().closeRequested(platform::CloseReason::User);
        return 0;
    });
    runMenu("ViewATF");
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_EQ(whats(), std::vector<std::string>{"keys %fo"});
    EXPECT_EQ(program->state().clipboardBusy(), 0);
}

}  // namespace
