/*
 * Scripts mouse and key events for a drag selection on a fake desktop and checks the rectangle
 * kept, the area grabbed and the outlines drawn. A clipboard change is what sets off the capture,
 * so a test queues its dialog answers and its events first and checks the results right after the
 * change. A finished drag leaves its rectangle in the program's state, where a later capture can
 * take it up. The teardown repeats the checks for a held mouse, a leftover outline and unused
 * answers after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/bmp_reader.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/capture_pictures.h"

namespace {

using Kind = platform::SelectionEvent::Kind;
using platform::PixelRect;
using platform::SelectionEvent;

constexpr const char* kDragPrompt =
    "Use mouse to draw the rectangular cover the area that you want to capture.";

SelectionEvent press(int x, int y) {
    return {Kind::Press, x, y};
}
SelectionEvent move(int x, int y) {
    return {Kind::Move, x, y};
}
SelectionEvent release(int x, int y) {
    return {Kind::Release, x, y};
}
SelectionEvent key() {
    return {Kind::Other, 0, 0};
}
SelectionEvent esc() {
    return {Kind::Cancel, 0, 0};
}

class DraggedAreaTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        // The colour depends on the position, so a saved pixel tells which screen point it came
        // from.
        desktop.screen.paint(fake::screenPattern);
        start(false);
        // With these two set, a clipboard change brings up the drag prompt; with Option6 the
        // stored area is taken instead, as a test below shows.
        control("Option2").setValue(1);
        control("Option7").setValue(1);
    }
    void TearDown() override {
        EXPECT_FALSE(desktop.screen.selection.held()) << "the mouse was not given back";
        EXPECT_FALSE(desktop.screen.selection.outlineShown()) << "an outline was left";
        EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    }

    // A clipboard change with the user's OK in the prompt and the events of the drag.
    void drag(std::vector<SelectionEvent> events) {
        desktop.screen.selection.queue(std::move(events));
        desktop.dialogs.expectMessage(kDragPrompt, platform::Answer::Ok);
        desktop.clipboard.copyText("go");
    }
    capture::CaptureRect captureRect() const { return program->state().captureRect(); }
    int seriesCount() const {
        int count = 0;
        // Counts up from screen1.BMP and stops at the first missing number, so a gap hides the
        // files after it.
        while (folder.exists("screen" + std::to_string(count + 1) + ".BMP"))
            ++count;
        return count;
    }
};

struct DragCase {
    const char* name;
    std::vector<SelectionEvent> events;
    // Holds two corners, while grabbed holds a corner with a width and height: corners 10,20 and
    // 50,60 give a grab of 40 by 40. If both corners are the same point, the grab takes that point
    // with 1024 by 768 as its size.
    capture::CaptureRect rect;
    PixelRect grabbed;
};

TEST_F(DraggedAreaTest, TheSelectionFollowsTheRecordedEvents) {
    const DragCase cases[] = {
        {"anchored at the first move, the release position not taken",
         {press(5, 5), move(10, 20), move(50, 60), release(70, 80)},
         {10, 20, 50, 60},
         {10, 20, 40, 40}},
        {"bottom-right to top-left comes out ordered",
         {press(300, 200), move(300, 200), move(120, 50), release(120, 50)},
         {120, 50, 300, 200},
         {120, 50, 180, 150}},
        {"a single move then the release widens to the full screen",
         {press(40, 30), move(40, 30), release(40, 30)},
         {40, 30, 40, 30},
         {40, 30, 1024, 768}},
        {"press, no move, release, move: the waiting release ends it at the move",
         {press(1, 1), release(1, 1), move(15, 25), move(90, 90), release(90, 90)},
         {15, 25, 15, 25},
         {15, 25, 1024, 768}},
        {"keys and moves before the press are swallowed",
         {move(7, 7), key(), release(3, 3), press(8, 8), key(), move(9, 9), key(), move(19, 29),
          key(), release(19, 29)},
         {9, 9, 19, 29},
         {9, 9, 10, 20}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Grabs add up over the cases, so each case checks for exactly one more.
        const std::size_t grabs = desktop.screen.grabs().size();
        drag(c.events);
        EXPECT_EQ(captureRect(), c.rect);
        ASSERT_EQ(desktop.screen.grabs().size(), grabs + 1);
        EXPECT_EQ(desktop.screen.grabs().back(), c.grabbed);
        EXPECT_FALSE(desktop.screen.selection.outlineShown());
        EXPECT_FALSE(desktop.screen.selection.held());
    }
}

TEST_F(DraggedAreaTest, TheOutlineIsErasedBeforeEachMoveAndAtTheRelease) {
    drag({press(5, 5), move(10, 20), move(50, 60), move(30, 40), release(0, 0)});
    // Drawing an outline a second time takes it away. The first move draws an empty outline at the
    // anchor, each later move repeats the old one and then draws the new, and the release repeats
    // the last, so three moves give six entries. The numbers are corners, not sizes.
    const std::vector<fake::Outline> expected = {
        {10, 20, 10, 20}, {10, 20, 10, 20}, {10, 20, 50, 60},
        {10, 20, 50, 60}, {10, 20, 30, 40}, {10, 20, 30, 40},
    };
    EXPECT_EQ(desktop.screen.selection.outlinesDrawn(), expected);
}

TEST_F(DraggedAreaTest, TheDraggedAreaIsSavedAndStaysThePredefinedArea) {
    drag({press(0, 0), move(200, 100), move(230, 140), release(230, 140)});
    const auto saved = fake::readBmp24(folder.file("screen1.BMP"));
    ASSERT_TRUE(saved);
    // The far corner is left out: 230 - 200 gives 30 columns, and the last pixel comes from
    // 229,139.
    ASSERT_EQ(saved->width, 30);
    ASSERT_EQ(saved->height, 40);
    EXPECT_EQ(saved->pixels.front(), fake::screenPattern(200, 100));
    EXPECT_EQ(saved->pixels.back(), fake::screenPattern(229, 139));
    EXPECT_DOUBLE_EQ(desktop.clock.now(), 1.0);
    control("Option6").setValue(1);
    // No prompt answer is queued, because this capture reuses the dragged corners.
    desktop.clipboard.copyText("again");
    EXPECT_EQ(desktop.screen.grabs().back(), (PixelRect{200, 100, 30, 40}));
}

TEST_F(DraggedAreaTest, CancelInThePromptCapturesNothing) {
    desktop.dialogs.expectMessage(kDragPrompt, platform::Answer::Cancel);
    desktop.clipboard.copyText("no");
    EXPECT_TRUE(desktop.screen.grabs().empty());
    EXPECT_FALSE(folder.exists("screen.TXT"));
    EXPECT_EQ(captureRect(), capture::CaptureRect{});
}

TEST_F(DraggedAreaTest, EscEndsTheSelectionAndCapturesNothing) {
    const std::vector<SelectionEvent> drags[] = {
        {esc()},
        // What follows the Esc is no longer the selection's.
        {move(3, 3), press(1, 1), esc(), move(8, 8), release(8, 8)},
        {press(1, 1), move(10, 10), key(), move(20, 20), esc(), move(30, 30), release(30, 30)},
    };
    for (const auto& events : drags) {
        SCOPED_TRACE(events.size());
        const std::size_t grabs = desktop.screen.grabs().size();
        // Still the default in the first round; later rounds start with 5,5,5,5 from the drag that
        // closes the round before.
        const capture::CaptureRect area = captureRect();
        drag(events);
        EXPECT_EQ(desktop.screen.grabs().size(), grabs);
        EXPECT_EQ(captureRect(), area);
        EXPECT_FALSE(desktop.screen.selection.held()) << "the input was not given back";
        EXPECT_FALSE(desktop.screen.selection.outlineShown());
        // The program goes on: the next drag is taken as usual.
        drag({press(0, 0), move(5, 5), release(6, 6)});
        EXPECT_EQ(desktop.screen.grabs().size(), grabs + 1);
        EXPECT_EQ(captureRect(), (capture::CaptureRect{5, 5, 5, 5}));
    }
    // Only the drags that ended with a release captured.
    EXPECT_EQ(seriesCount(), 3);
}

TEST_F(DraggedAreaTest, AMouseHeldByAnotherProgramIsReportedAndNothingIsCaptured) {
    desktop.screen.selection.refuseNext();
    desktop.dialogs.expectMessage(kDragPrompt, platform::Answer::Ok);
    desktop.dialogs.expectMessage("BITMAP.BAS_DragCaptureRect - Could not capture the mouse!!!");
    desktop.clipboard.copyText("held");
    EXPECT_TRUE(desktop.screen.grabs().empty());
    EXPECT_EQ(captureRect(), capture::CaptureRect{});
}

TEST_F(DraggedAreaTest, ASelectionCutShortByTheEndLeavesNoOutlineAndGrabsNothing) {
    // The events run out with no release, so the teardown's checks on the mouse and the outline
    // matter most here.
    drag({press(1, 1), move(10, 10), move(20, 20)});
    EXPECT_TRUE(desktop.screen.grabs().empty());
    EXPECT_EQ(captureRect(), capture::CaptureRect{});
}

}  // namespace
