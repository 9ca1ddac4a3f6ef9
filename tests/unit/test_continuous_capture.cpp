#include <gtest/gtest.h>

#include "tests/support/bmp_reader.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

using platform::WindowState;

constexpr const char* kPrompt = "Enter the time interval between each sampling in second.";
constexpr const char* kRefused = "Please enter a number of seconds from 0.1 to 86400.";
constexpr const char* kClosingNotice = "Grabbit will no longer send output to the printer or file.";
constexpr const char* kDragPrompt =
    "Use mouse to draw the rectangular cover the area that you want to capture.";

class ContinuousCaptureTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        desktop.screen.paint(fake::screenPattern);
        start(false);
    }
    // An expected box that did not come up leaves its answer in the queue, and the test fails
    // here.
    void TearDown() override { EXPECT_TRUE(desktop.dialogs.allAnswersUsed()); }

    // Presses Command7 and gives the answer in the input box.
    void press(const std::string& answer) {
        // The answer has to be queued first, because the click returns only after the box has been
        // answered.
        desktop.dialogs.expectInput(kPrompt, answer);
        button().click();
    }
    platform::Control& button() const { return control("Command7"); }
    void close() { program->mainWindow().closeRequested(platform::CloseReason::User); }
    platform::Timer& timer() const { return program->mainWindow().timer("Timer3"); }
    WindowState windowState() const { return program->mainWindow().windowState(); }
    bool saved(int number) const {
        return folder.exists("screen" + std::to_string(number) + ".BMP");
    }
    // The numbers of the series files in the folder, from 1 up to the first gap.
    int seriesLength() const {
        int count = 0;
        while (saved(count + 1))
            ++count;
        return count;
    }
    // The saved picture holds the screen's pixels of the default area.
    void expectDefaultArea(int number) const {
        const auto picture =
            fake::readBmp24(folder.file("screen" + std::to_string(number) + ".BMP"));
        ASSERT_TRUE(picture) << number;
        ASSERT_EQ(picture->width, 100);
        ASSERT_EQ(picture->height, 100);
        // The default area runs from x 100 to 200 and y 75 to 175 with the far edges left out, so
        // the last of its 100 x 100 pixels is (199, 174).
        EXPECT_EQ(picture->pixels.front(), fake::screenPattern(100, 75));
        EXPECT_EQ(picture->pixels.back(), fake::screenPattern(199, 174));
    }
};

TEST_F(ContinuousCaptureTest, AnswerTwoInPredefinedModeSavesTheAreaEveryTwoSeconds) {
    control("Option6").setValue(1);
    press("2");
    EXPECT_EQ(desktop.dialogs.inputs().back().title, program->context().identity().title);
    EXPECT_EQ(desktop.dialogs.inputs().back().defaultText, "1");
    EXPECT_EQ(windowState(), WindowState::Minimized);
    EXPECT_EQ(button().caption(), "Stop Capture");
    EXPECT_EQ(timer().interval(), 2000);
    // Starting selects Option2 and clears the rest of its group. Option6 belongs to another group,
    // so both selections hold at once.
    for (const char* other : {"Option1", "Option3", "Option4"})
        EXPECT_EQ(control(other).value(), 0) << other;
    EXPECT_EQ(control("Option2").value(), 1);

    // The first tick comes one interval after the start; its file follows the one-second wait.
    desktop.clock.advance(1.99);
    EXPECT_TRUE(desktop.screen.grabs().empty());
    // The tick falls at 2 s and its file comes at 3 s, which the two advances of 1.99 and 1.01
    // reach exactly. The later files follow at 5 and 7 s.
    desktop.clock.advance(1.01);
    EXPECT_EQ(seriesLength(), 1);
    desktop.clock.advance(2);
    EXPECT_EQ(seriesLength(), 2);
    desktop.clock.advance(2);
    EXPECT_EQ(seriesLength(), 3);
    for (int number = 1; number <= 3; ++number)
        expectDefaultArea(number);

    // Pressing again stops the ticks; the window stays minimised.
    button().click();
    EXPECT_EQ(button().caption(), "Continuously Capture");
    EXPECT_FALSE(timer().enabled());
    EXPECT_EQ(windowState(), WindowState::Minimized);
    // Ten more ticks would fit into these 20 seconds, so a timer still running would show as extra
    // files.
    desktop.clock.advance(20);
    EXPECT_EQ(seriesLength(), 3);
    EXPECT_EQ(desktop.screen.grabs().size(), 3u);
}

TEST_F(ContinuousCaptureTest, InFullScreenModeEveryTickSavesTheClipboardPictureAgain) {
    control("Option2").setValue(1);
    const platform::Picture picture = fake::patternPicture(7, 5);
    desktop.clipboard.copyPicture(picture);
    // With Option2 selected, copying a picture already saves it as screen1.BMP, before capture is
    // started.
    ASSERT_EQ(seriesLength(), 1);
    press("1");
    // Ten ticks at one-second steps add files 2 to 11. No screen is grabbed, so no one-second wait
    // delays the last file past the tenth second.
    desktop.clock.advance(10);
    EXPECT_EQ(seriesLength(), 11);
    for (int number = 2; number <= 11; ++number) {
        const auto saved = fake::readBmp24(folder.file("screen" + std::to_string(number) + ".BMP"));
        ASSERT_TRUE(saved) << number;
        EXPECT_EQ(saved->pixels, picture->pixels) << number;
    }
    EXPECT_TRUE(desktop.screen.grabs().empty());
}

TEST_F(ContinuousCaptureTest, TextIsAppendedOncePerDistinctText) {
    desktop.clipboard.copyText("same");
    press("1");
    desktop.clock.advance(5);
    // Five ticks find the same text on the clipboard, yet the file holds a single entry: an empty
    // line, the date and time, and the text, each ended by CR LF.
    EXPECT_EQ(folder.read("screen.TXT"), "\r\n22/12/2026 10:00:00\r\nsame\r\n");
}

TEST_F(ContinuousCaptureTest, TheButtonIsEnabledExactlyWhileTheDraggedModeIsNotSelected) {
    EXPECT_TRUE(button().enabled());
    control("Option7").setValue(1);
    EXPECT_FALSE(button().enabled());
    // Esc presses no disabled button: no input box comes up.
    program->mainWindow().keyDown(platform::key::kEscape, 0);
    control("Option6").setValue(1);
    EXPECT_TRUE(button().enabled());
    // Option7 is selected a second time so that leaving it through Option5 is checked as well as
    // through Option6.
    control("Option7").setValue(1);
    control("Option5").setValue(1);
    EXPECT_TRUE(button().enabled());
}

TEST_F(ContinuousCaptureTest, ClosingWhileTheIntervalBoxIsUpStartsNothing) {
    const int saveBefore = control("Option2").value();
    // The window closes while the box is still up, and the box then returns a valid "1". The click
    // handler has to notice the end after the box returns, or it would start the timer in a
    // closing program.
    desktop.dialogs.expectInput(kPrompt, "1", [this] { close(); });
    desktop.dialogs.expectMessage(kClosingNotice);
    button().click();
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_FALSE(timer().enabled());
    EXPECT_EQ(control("Option2").value(), saveBefore);
}

TEST_F(ContinuousCaptureTest, ClosingWhileTheRefusalIsUpStartsNothingAndAsksNoMore) {
    const int saveBefore = control("Option2").value();
    desktop.dialogs.expectInput(kPrompt, "abc");
    desktop.dialogs.expectMessage(kRefused, platform::Answer::Ok, [this] { close(); });
    // The closing notice is queued after the refusal but comes up while the refusal is still on
    // screen. No second input is queued, because the question must not be repeated once the window
    // has closed.
    desktop.dialogs.expectMessage(kClosingNotice);
    button().click();
    EXPECT_TRUE(desktop.session.quitCalled());
    EXPECT_FALSE(timer().enabled());
    EXPECT_EQ(control("Option2").value(), saveBefore);
}

TEST_F(ContinuousCaptureTest, NoTickFallsOnceTheClosingStepsHaveBegun) {
    desktop.clipboard.copyPicture(fake::patternPicture(2, 2));
    const int before = seriesLength();
    press("1");
    desktop.clock.advance(1);
    ASSERT_EQ(seriesLength(), before + 1);
    bool tickingMeanwhile = true;
    desktop.dialogs.expectMessage(kClosingNotice, platform::Answer::Ok, [&] {
        tickingMeanwhile = timer().enabled();
        desktop.clock.advance(5);
    });
    close();
    EXPECT_FALSE(tickingMeanwhile) << "the timer still ran behind the closing notice";
    EXPECT_EQ(seriesLength(), before + 1);
    EXPECT_TRUE(desktop.session.quitCalled());
}

TEST_F(ContinuousCaptureTest, EscStartsAndStops) {
    desktop.dialogs.expectInput(kPrompt, "1");
    program->mainWindow().keyDown(platform::key::kEscape, 0);
    EXPECT_TRUE(timer().enabled());
    EXPECT_EQ(button().caption(), "Stop Capture");
    // The second Esc stops at once; stopping asks for nothing, so no further answer is queued.
    program->mainWindow().keyDown(platform::key::kEscape, 0);
    EXPECT_FALSE(timer().enabled());
    EXPECT_EQ(button().caption(), "Continuously Capture");
}

TEST_F(ContinuousCaptureTest, AnEmptyAnswerChangesNothing) {
    // A start would move the selection to Option2, so Option1 still being selected shows that the
    // empty answer left the controls alone.
    control("Option1").setValue(1);
    press("");
    EXPECT_FALSE(timer().enabled());
    EXPECT_EQ(button().caption(), "Continuously Capture");
    EXPECT_EQ(windowState(), WindowState::Normal);
    EXPECT_EQ(control("Option1").value(), 1);
}

TEST_F(ContinuousCaptureTest, AcceptedAnswersGiveWholeMilliseconds) {
    // Seconds times 1000, rounded: 1.0004 gives 1000.4 and so 1000. Both limits, 0.1 and 86400,
    // are accepted, and blanks around the number are ignored.
    const std::pair<const char*, int> cases[] = {
        {"0.5", 500}, {" 0.1 ", 100}, {"86400", 86400000}, {"1.0004", 1000}, {".25", 250},
    };
    for (const auto& [answer, interval] : cases) {
        press(answer);
        EXPECT_EQ(timer().interval(), interval) << answer;
        EXPECT_TRUE(timer().enabled()) << answer;
        // Stops the series, so that the next press asks for an interval again instead of stopping.
        button().click();
    }
}

TEST_F(ContinuousCaptureTest, RefusedAnswersComeBackInTheBox) {
    // Some of these, such as "1e3", "nan" and "0x10", are numbers to the C library but not here.
    // 0.05 and 86400.5 lie just outside the limits. A single blank is refused, while a truly empty
    // answer cancels.
    for (const char* answer :
         {"abc", "0", "-1", "0.05", "86400.5", "1e3", "nan", "inf", "2s", "1,5", "0x10", " "}) {
        desktop.dialogs.expectInput(kPrompt, answer);
        desktop.dialogs.expectMessage(kRefused);
        // After the refusal the box returns with the refused text as its default; the empty answer
        // then leaves the loop.
        desktop.dialogs.expectInput(kPrompt, "");
        button().click();
        EXPECT_EQ(desktop.dialogs.inputs().back().defaultText, answer);
        EXPECT_EQ(desktop.dialogs.messages().back().icon, platform::Icon::Exclamation);
        EXPECT_FALSE(timer().enabled()) << answer;
        EXPECT_EQ(button().caption(), "Continuously Capture") << answer;
        EXPECT_EQ(windowState(), WindowState::Normal) << answer;
    }
}

TEST_F(ContinuousCaptureTest, TicksDuringTheWaitQueueOneRoundAndNeverNest) {
    control("Option6").setValue(1);
    press("0.5");
    // Each round waits a second; the ticks that fall meanwhile give one round after it, which
    // starts as the earlier one ends. Stopping during a wait drops the round queued behind it.
    platform::Timer& stopper = program->mainWindow().addTimer("Stopper", 10200, true);
    stopper.onTick.connect([&] {
        stopper.setEnabled(false);
        EXPECT_EQ(desktop.screen.grabs().size(), 10u) << "the rounds piled up";
        button().click();
    });
    desktop.clock.advance(30);
    EXPECT_EQ(desktop.screen.grabs().size(), 10u);
    EXPECT_EQ(seriesLength(), 10);
    EXPECT_DOUBLE_EQ(desktop.clock.now(), 30);
}

TEST_F(ContinuousCaptureTest, ATickWhileAPromptIsUpDoesNotNestAndCancelStops) {
    press("1");
    // The mode changed while capture runs: each tick asks for a rectangle.
    control("Option7").setValue(1);
    desktop.dialogs.expectMessage(kDragPrompt, platform::Answer::Cancel,
                                  [&] { desktop.clock.advance(5); });
    // The first tick brings up the prompt, and five more intervals pass while it is open. They
    // must not open a second prompt, and Cancel has to drop the round they queued.
    desktop.clock.advance(1);
    EXPECT_FALSE(timer().enabled());
    EXPECT_EQ(button().caption(), "Continuously Capture");
    desktop.clock.advance(10);
    EXPECT_EQ(desktop.dialogs.messages().size(), 1u);
}

}  // namespace
