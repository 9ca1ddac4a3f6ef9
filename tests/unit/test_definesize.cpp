/*
 * Checks the window that the DefineATC menu opens to edit the stored capture rectangle. Opening
 * fills four text boxes from the program state and minimises the main window; Done reads all four,
 * and stores them only if every one is valid. A successful Done and the close box both destroy the
 * window, after which the options panel returns null for it, so the helpers look it up again on
 * each call.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/support/capture_fixture.h"

namespace {

using capture::CaptureRect;
using platform::WindowState;

class DefinesizeTest : public fake::CaptureFixture {
  protected:
    void SetUp() override {
        helpOff();
        start(false);
    }
    // Clicks the menu, which creates the window or brings back the one already open. The reference
    // is good only until Done succeeds or the window is closed.
    capture::DefinesizeWindow& open() {
        program->mainWindow().menu("DefineATC").click();
        EXPECT_NE(program->optionsPanel().definesize(), nullptr);
        return *program->optionsPanel().definesize();
    }
    // Needs an open window, since it goes through the panel's pointer without a check.
    platform::Control& box(const char* name) {
        return program->optionsPanel().definesize()->control(name);
    }
    void done() { box("Command1").click(); }
    WindowState mainState() const { return program->mainWindow().windowState(); }
};

TEST_F(DefinesizeTest, OpensCentredShowingTheAreaAndMinimisesTheMainWindow) {
    // Centring halves the space left over: (15360 - 6690) / 2 = 4335 from the left and (11520 -
    // 5940) / 2 = 2790 from the top.
    capture::DefinesizeWindow& window = open();
    EXPECT_TRUE(window.visible());
    EXPECT_EQ(window.caption(), program->context().identity().title);
    // The 1024 x 768 screen is 15360 x 11520 twips.
    EXPECT_EQ(window.rect(), (platform::RectTwips{4335, 2790, 6690, 5940}));
    // The boxes run top, left, right, bottom, while CaptureRect lists left before top. A change to
    // either order has to keep Text1 tied to the top and Text2 to the left.
    EXPECT_EQ(box("Text1").text(), "75");
    EXPECT_EQ(box("Text2").text(), "100");
    EXPECT_EQ(box("Text3").text(), "200");
    EXPECT_EQ(box("Text4").text(), "175");
    EXPECT_EQ(window.control("Label2").foreColor(), common::kBlue);
    EXPECT_EQ(window.control("Command1").caption(), "Done");
    EXPECT_EQ(mainState(), WindowState::Minimized);
}

TEST_F(DefinesizeTest, DoneWithoutChangesKeepsTheAreaAndRestoresTheMainWindow) {
    open();
    // Counted while the window is open, so the count must fall by one when Done destroys it.
    const std::size_t live = desktop.windows.liveForms();
    done();
    EXPECT_EQ(program->state().captureRect(), CaptureRect{});
    EXPECT_EQ(program->optionsPanel().definesize(), nullptr);
    EXPECT_EQ(desktop.windows.liveForms(), live - 1) << "the window outlived its button";
    EXPECT_EQ(mainState(), WindowState::Normal);
}

TEST_F(DefinesizeTest, DoneStoresEachBoxInItsFieldRoundingHalvesToEven) {
    open();
    box("Text1").userEdited("12.5");
    box("Text2").userEdited(" 13.5 ");
    box("Text3").userEdited("-2147483648");
    box("Text4").userEdited("2147483647");
    done();
    // 12.5 goes down to 12 and 13.5 up to 14, both to the even neighbour. The two limits of int
    // are still accepted.
    EXPECT_EQ(program->state().captureRect(), (CaptureRect{14, 12, INT_MIN, INT_MAX}));
    open();
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"})
        box(name).userEdited("0.5");
    // A sign and an exponent are allowed here, unlike in the interval box: "+1e2" stores 100 as
    // the left edge.
    box("Text2").userEdited("+1e2");
    done();
    EXPECT_EQ(program->state().captureRect(), (CaptureRect{100, 0, 0, 0}));
}

TEST_F(DefinesizeTest, ADoneThatFailsChangesNothingAndNamesTheBadBox) {
    for (const char* bad :
         {"", "abc", "12abc", "1.5.2", "2147483648", "-2147483649", "inf", "nan", "0x10"}) {
        SCOPED_TRACE(bad);
        // The previous pass ended by storing {100, 5, 7, 8}, so the rectangle is set back to its
        // default first.
        program->state().setCaptureRect(CaptureRect{});
        open();
        box("Text1").userEdited("5");
        box("Text3").userEdited(bad);
        // Two boxes are bad at once, which shows that the check goes in order: the right edge is
        // reported first, the bottom edge only when the right one is mended.
        box("Text4").userEdited(bad);
        desktop.dialogs.expectMessage(
            "The box for the right edge does not hold a whole number "
            "of pixels. Please type it again.");
        done();
        // Not even the good boxes are taken; the window stays open on the first bad one.
        EXPECT_EQ(program->state().captureRect(), CaptureRect{});
        ASSERT_NE(program->optionsPanel().definesize(), nullptr);
        EXPECT_EQ(program->optionsPanel().definesize()->focused(), &box("Text3"));
        // The bad text is selected, so that typing replaces it.
        EXPECT_TRUE(box("Text3").textSelected());
        EXPECT_EQ(mainState(), WindowState::Minimized);
        box("Text3").userEdited("7");
        desktop.dialogs.expectMessage("The box for the bottom edge*");
        done();
        EXPECT_EQ(program->optionsPanel().definesize()->focused(), &box("Text4"));
        box("Text4").userEdited("8");
        done();
        // Text2 was left alone, so the left edge keeps its 100 while the other three take the
        // typed values.
        EXPECT_EQ(program->state().captureRect(), (CaptureRect{100, 5, 7, 8}));
        EXPECT_EQ(program->optionsPanel().definesize(), nullptr);
        EXPECT_TRUE(desktop.dialogs.allAnswersUsed());
    }
}

TEST_F(DefinesizeTest, ClosingTheWindowBehindTheMessageLeavesItClosed) {
    open();
    box("Text2").userEdited("x");
    // The window is destroyed while its own message is up. Done must then return without focusing
    // the bad box, which no longer exists.
    desktop.dialogs.expectMessage("The box for the left edge*", platform::Answer::Ok, [&] {
        program->optionsPanel().definesize()->closeRequested(platform::CloseReason::User);
    });
    done();
    EXPECT_EQ(program->optionsPanel().definesize(), nullptr);
    EXPECT_EQ(program->state().captureRect(), CaptureRect{});
}

TEST_F(DefinesizeTest, TheMenuBringsAnOpenWindowBackWithWhatIsTyped) {
    const capture::DefinesizeWindow* first = &open();
    box("Text1").userEdited("5");
    // The main window is restored by hand, so that the second click on the menu can be seen to
    // minimise it again.
    program->mainWindow().setWindowState(WindowState::Normal);
    EXPECT_EQ(&open(), first);
    EXPECT_EQ(box("Text1").text(), "5");
    EXPECT_EQ(mainState(), WindowState::Minimized);
}

TEST_F(DefinesizeTest, TheCloseBoxStoresNothingAndLeavesTheMainWindowMinimised) {
    open();
    box("Text1").userEdited("5");
    const std::size_t live = desktop.windows.liveForms();
    program->optionsPanel().definesize()->closeRequested(platform::CloseReason::User);
    EXPECT_EQ(program->optionsPanel().definesize(), nullptr);
    EXPECT_EQ(desktop.windows.liveForms(), live - 1) << "the window outlived its close box";
    EXPECT_EQ(program->state().captureRect(), CaptureRect{});
    // Only Done restores the main window; the close box leaves it as it was.
    EXPECT_EQ(mainState(), WindowState::Minimized);
}

}  // namespace
