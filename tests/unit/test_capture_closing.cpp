// Closing the program while one of its handlers is still running: in a wait, behind a box or
// while another program is being activated. Nothing of the interrupted capture may follow, and
// every window goes.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "capture/capture_program.h"
#include "common/files.h"
#include "tests/support/capture_pictures.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::Answer;

constexpr const char* kNotice = "Grabbit will no longer send output to the printer or file.";
constexpr const char* kExitQuestion =
    "If you press \"Yes\" Grabbit will no longer send output to the printer or file.  If you "
    "press \"No\" Grabbit will capture and send output to the printer.";

// The fixture's state is open to the case table below.
class CaptureClosingTest : public ::testing::Test {
  public:
    CaptureClosingTest() {
        desktop.session.setExecutableFolder(folder.path() + "/");
        folder.write("GRABBIT.sys", "0\r\n");
    }

    void SetUp() override {
        ASSERT_TRUE(program->start());
        // Changed since start, so that only the closing steps write these values.
        program->mainWindow().onlineHelpItem().click();
        control("Check2").click();
        control("Option6").setValue(1);
    }

    platform::Control& control(const std::string& name) const {
        return program->mainWindow().control(name);
    }
    void closeMainWindow() { program->mainWindow().closeRequested(platform::CloseReason::User); }
    // A timer of a window of the program that acts half way through the one-second wait.
    void halfWayThroughTheWait(platform::Form& form, std::function<void()> action) {
        form.addTimer("User", 500, true).onTick.connect([action = std::move(action)] { action(); });
    }

    // The closing steps ran to their end: the files hold the panel, every window is gone.
    void expectClosed() {
        EXPECT_TRUE(desktop.session.quitCalled());
        EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
        EXPECT_EQ(folder.read("GRABBIT.sys"), "1\r\n");
        EXPECT_EQ(common::splitLines(folder.read("GRABBIT.INI")).at(2), "0,1,0,0,1,0,1,1");
        EXPECT_TRUE(desktop.windows.forms().empty()) << desktop.windows.forms().front()->name();
        // Only the main window, which the program itself holds, outlives the dispatch.
        EXPECT_EQ(desktop.windows.liveForms(), 1u);
        EXPECT_TRUE(desktop.screen.liveBitmaps().empty()) << "a bitmap leaked";
        EXPECT_TRUE(desktop.screen.livePalettes().empty()) << "a palette leaked";
    }

    // Nothing of a capture reached a file, and a change after the end captures nothing either.
    void expectNothingCaptured() {
        EXPECT_FALSE(folder.exists("screen.TXT"));
        EXPECT_FALSE(folder.exists("screen1.BMP"));
        EXPECT_EQ(program->captureTrigger().lastText(), "");
        desktop.clipboard.copyText("after the end");
        EXPECT_FALSE(folder.exists("screen.TXT"));
    }

    fake::TempFolder folder;
    fake::FakeDesktop desktop;
    std::unique_ptr<capture::CaptureProgram> program =
        std::make_unique<capture::CaptureProgram>(desktop);
};

TEST_F(CaptureClosingTest, TheCloseBoxDuringThePredefinedWaitStopsTheCapture) {
    // The user closes the main window half way through the one-second wait; the timer belongs
    // to GRAB2, which the closing unloads while its own tick runs.
    halfWayThroughTheWait(program->viewers().grab2(), [this] { closeMainWindow(); });
    desktop.dialogs.expectMessage(kNotice);
    desktop.clipboard.copyText("copied text");
    EXPECT_EQ(desktop.dialogs.messages().size(), 1u);
    EXPECT_DOUBLE_EQ(desktop.clock.now(), 0.5);
    expectClosed();
    expectNothingCaptured();
}

TEST_F(CaptureClosingTest, ExitDuringThePredefinedWaitStopsTheCaptureWithoutTheNotice) {
    halfWayThroughTheWait(program->mainWindow(),
                          [this] { program->mainWindow().exitItem().click(); });
    desktop.dialogs.expectMessage(kExitQuestion, Answer::Yes);
    desktop.clipboard.copyText("copied text");
    EXPECT_EQ(desktop.dialogs.messages().size(), 1u);
    expectClosed();
    expectNothingCaptured();
}

TEST_F(CaptureClosingTest, ClosingWhileTheHandOffActivatesTheProgramStopsTheHandOff) {
    control("Option4").setValue(1);
    control("Option5").setValue(1);
    folder.write("bitmpath.txt", "\"/opt/paint\"\r\n");
    desktop.processes.addProgram("/opt/paint");
    bool busyMeanwhile = false;
    desktop.processes.duringNextActivation([&] {
        busyMeanwhile = program->state().clipboardBusy() == 1;
        closeMainWindow();
    });
    desktop.dialogs.expectMessage(kNotice);
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_EQ(program->state().clipboardBusy(), 0);
    // Nothing is typed into the program, and no other path is asked for.
    EXPECT_TRUE(desktop.processes.sentKeys().empty());
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{"/opt/paint"});
    EXPECT_EQ(desktop.dialogs.messages().size(), 1u);
    EXPECT_EQ(common::splitLines(folder.read("GRABBIT.INI")).at(2), "0,0,0,1,1,0,1,1");
    EXPECT_EQ(folder.read("GRABBIT.sys"), "1\r\n");
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_TRUE(desktop.windows.forms().empty());
}

TEST_F(CaptureClosingTest, ClosingAsTheHandOffLetsEventsThroughTypesNothing) {
    control("Option4").setValue(1);
    control("Option5").setValue(1);
    folder.write("bitmpath.txt", "\"/opt/paint\"\r\n");
    desktop.processes.addProgram("/opt/paint");
    // A maximised window of the user's gets its size as events are let through before the
    // paste, and the user closes grabbit then.
    platform::Form other(desktop, "other");
    other.setWindowState(platform::WindowState::Maximized);
    other.show();
    other.onResize.connect([this] { closeMainWindow(); });
    desktop.dialogs.expectMessage(kNotice);
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    EXPECT_EQ(desktop.processes.activeProgram(), "/opt/paint");
    EXPECT_TRUE(desktop.processes.sentKeys().empty()) << "keys went to the program after the end";
    EXPECT_EQ(program->state().clipboardBusy(), 0);
    EXPECT_TRUE(desktop.session.quitCalled());
}

TEST_F(CaptureClosingTest, ATriggerDuringTheClosingNoticeCapturesNothing) {
    control("Option5").setValue(1);
    desktop.clipboard.copyText("before");
    const std::string captured = folder.read("screen.TXT");
    ASSERT_FALSE(captured.empty());
    std::string labelMeanwhile;
    desktop.dialogs.expectMessage(kNotice, Answer::Ok, [&] {
        desktop.clock.setDateText("23/12/2026 08:15:00");
        desktop.clipboard.copyText("copied while the notice is up");
        desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
        labelMeanwhile = program->viewers().grab2().dateLabel().caption();
    });
    closeMainWindow();
    // Not even the date label moves: the notice has told the user that nothing more is sent.
    EXPECT_EQ(labelMeanwhile, "22/12/2026 10:00:00");
    EXPECT_EQ(folder.read("screen.TXT"), captured);
    EXPECT_FALSE(folder.exists("screen1.BMP"));
    EXPECT_EQ(desktop.dialogs.messages().size(), 1u);
    expectClosed();
}

TEST_F(CaptureClosingTest, ClosingBehindTheOverwriteQuestionSavesNothing) {
    control("Option5").setValue(1);
    control("Check2").click();
    folder.write("screen1.BMP", "older");
    const std::string question =
        "Do you want to overwrite to this " + folder.file("screen") + "1.BMP files?";
    desktop.dialogs.expectMessage(question, Answer::No, [this] { closeMainWindow(); });
    desktop.dialogs.expectMessage(kNotice);
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    // The question gave no answer: neither this name nor the next one is written.
    EXPECT_EQ(folder.read("screen1.BMP"), "older");
    EXPECT_FALSE(folder.exists("screen2.BMP"));
    EXPECT_EQ(desktop.dialogs.messages().size(), 2u);
    EXPECT_EQ(common::splitLines(folder.read("GRABBIT.INI")).at(2), "0,1,0,0,1,1,1,1");
    EXPECT_TRUE(desktop.windows.forms().empty());
}

TEST_F(CaptureClosingTest, ClosingBehindTheEngineMessageLeavesNothingOwned) {
    // An area that no bitmap can hold: the engine reports the failed grab, with the palette of
    // the 8-bit screen already made.
    desktop.screen.setDepth(8, 1, std::vector<platform::Rgb>(256, common::kBlue));
    program->state().setCaptureRect({INT_MIN, 0, INT_MAX, 10});
    const std::string failed = "BITMAP.BAS_CaptureBmp - Capture Bitmap Failed!!!";
    desktop.dialogs.expectMessage(failed, Answer::Ok, [this] { closeMainWindow(); });
    desktop.dialogs.expectMessage(kNotice);
    desktop.clipboard.copyText("copied text");
    EXPECT_EQ(desktop.dialogs.messages().size(), 2u);
    expectClosed();
    expectNothingCaptured();
}

TEST_F(CaptureClosingTest, ClosingBehindTheBitmapNameRuleStopsTheCommand) {
    // After a rejected name the dialog proposes it again; once the program ends it would return
    // that proposal for ever.
    const std::string rule = "Bitmap file name should have 6 characters maximum*";
    desktop.dialogs.expectMessage(rule);
    desktop.dialogs.expectFileDialog("Save As", {folder.file("shot2.bmp")});
    const std::string rejected =
        "The bitmap file name is longer than 6 characters or ending with a number!!!\n\n"
        "Bitmap file name should have 6 characters maximum, ending with an alpha character.  "
        "GRABBIT W3.1, W95 and NT will automatically append  1 to 999 to the file name as files "
        "are saved.";
    desktop.dialogs.expectMessage(rejected, Answer::Ok, [this] { closeMainWindow(); });
    desktop.dialogs.expectMessage(kNotice);
    program->mainWindow().bitmapNameItem().click();
    EXPECT_EQ(desktop.dialogs.fileDialogs().size(), 1u);
    EXPECT_EQ(program->state().bitmapBase(), folder.file("screen"));
    expectClosed();
}

// Closing behind each remaining box, input box and dialog of a capture or a command: the box
// gives no answer, the feature stops there (no retry dialog, no program end, nothing stored
// beyond what the closing steps store).
struct BoxCase {
    const char* name;
    // Sets the scene and queues the box, during which the user closes the main window.
    std::function<void(CaptureClosingTest&)> arrange;
    std::function<void(CaptureClosingTest&)> act;
    // Line 3 of GRABBIT.INI as the closing steps write it.
    const char* values;
};

class ClosingBehindABox : public CaptureClosingTest,
                          public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ClosingBehindABox, StopsTheFeatureWithoutAnAnswer) {
    const std::string textFile = program->state().textFile();
    GetParam().arrange(*this);
    desktop.dialogs.expectMessage(kNotice);
    // A prompt taken as No would end the program here, before the closing steps are done.
    ASSERT_NO_THROW(GetParam().act(*this));
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_TRUE(desktop.dialogs.allAnswersUsed()) << "the feature went on after the box";
    EXPECT_EQ(folder.read("GRABBIT.sys"), "1\r\n");
    const auto lines = common::splitLines(folder.read("GRABBIT.INI"));
    EXPECT_EQ(lines.at(1), program->state().textFile());
    EXPECT_EQ(lines.at(2), GetParam().values);
    EXPECT_TRUE(desktop.windows.forms().empty());
}

const BoxCase kBoxCases[] = {
    {"TheTextFilePrompt",
     [](CaptureClosingTest& t) {
         t.control("Option5").setValue(1);
         t.program->state().setTextFile(t.folder.file("missing/notes.txt"));
         t.desktop.dialogs.expectMessage("Cannot find the path for .txt file*", Answer::No,
                                         [&t] { t.closeMainWindow(); });
     },
     [](CaptureClosingTest& t) { t.desktop.clipboard.copyText("copied text"); }, "0,1,0,0,1,0,1,1"},
    {"TheBitmapPrompt",
     [](CaptureClosingTest& t) {
         t.control("Option5").setValue(1);
         t.program->state().setBitmapBase(t.folder.file("missing/shot"));
         t.desktop.dialogs.expectMessage("Cannot find the path for .bmp file*", Answer::No,
                                         [&t] { t.closeMainWindow(); });
     },
     [](CaptureClosingTest& t) { t.desktop.clipboard.copyPicture(fake::patternPicture(2, 2)); },
     "0,1,0,0,1,0,1,1"},
    {"TheGraphicProgramPathBox",
     [](CaptureClosingTest& t) {
         t.control("Option4").setValue(1);
         t.control("Option5").setValue(1);
         t.folder.write("bitmpath.txt", "\"/opt/missing\"\r\n");
         t.desktop.dialogs.expectInput("Please type in the correct graphic application path*",
                                       "/opt/typed", [&t] { t.closeMainWindow(); });
     },
     [](CaptureClosingTest& t) {
         t.desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
         // The path typed as the program ended is neither stored nor started.
         EXPECT_EQ(t.folder.read("bitmpath.txt"), "\"/opt/missing\"\r\n");
         EXPECT_EQ(t.desktop.processes.started(), std::vector<std::string>{"/opt/missing"});
         EXPECT_EQ(t.program->state().clipboardBusy(), 0);
     },
     "0,0,0,1,1,0,1,1"},
    {"TheTextNameDialog",
     [](CaptureClosingTest& t) {
         t.desktop.dialogs.expectFileDialog("Save As", {t.folder.file("chosen.txt")},
                                            [&t] { t.closeMainWindow(); });
     },
     [](CaptureClosingTest& t) {
         t.program->mainWindow().textNameItem().click();
         EXPECT_EQ(t.program->state().textFile(), t.folder.file("screen.TXT"));
     },
     "0,1,0,0,1,0,1,1"},
    {"TheExitQuestion",
     [](CaptureClosingTest& t) {
         t.desktop.dialogs.expectMessage(kExitQuestion, Answer::Yes, [&t] { t.closeMainWindow(); });
     },
     // The notice came from the close box: the question's Yes is no answer any more.
     [](CaptureClosingTest& t) { t.program->mainWindow().exitItem().click(); }, "0,1,0,0,1,0,1,1"},
};

INSTANTIATE_TEST_SUITE_P(EachBox, ClosingBehindABox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureClosingTest, ClosingDuringTheViewerStartsHalfSecondEndsThere) {
    const std::string viewer = "\"" + folder.path() + "/lumora\"";
    desktop.processes.addProgram(viewer);
    halfWayThroughTheWait(program->mainWindow(), [this] { closeMainWindow(); });
    // The user's timer falls due a quarter of a second into the viewer's half second.
    desktop.clock.advance(0.25);
    desktop.dialogs.expectMessage(kNotice);
    program->mainWindow().viewerButton().click();
    EXPECT_EQ(desktop.processes.started(), std::vector<std::string>{viewer});
    EXPECT_LT(desktop.clock.now(), 0.75);
    expectClosed();
}

}  // namespace
