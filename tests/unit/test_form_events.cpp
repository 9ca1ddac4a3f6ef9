// Each event of a form has one handler: a second one, which would silently take the first one's
// place, is refused, and the first keeps handling the event.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/form.h"
#include "tests/support/fake_desktop.h"

namespace {

using platform::ControlKind;

class EventOwnerTest : public ::testing::Test {
  protected:
    // Declaration order matters here: the form is built on the desktop, and the three references
    // below are bound to what the form's add calls return, so none of them can stand above the
    // member it uses.
    fake::FakeDesktop desktop;
    platform::Form form{desktop, "owners"};
    platform::Control& button{
        form.add({ControlKind::CommandButton, "Command1", -1, {0, 0, 1000, 400}, "Go"})};
    platform::MenuItem& item{form.addMenu("mnuGo", "Go")};
    platform::Timer& timer{form.addTimer("Timer1", 500, true)};
};

TEST_F(EventOwnerTest, ASecondHandlerIsRefusedAndTheFirstStays) {
    int first = 0;
    int second = 0;
    button.onClick.connect([&] { ++first; });
    EXPECT_THROW(button.onClick.connect([&] { ++second; }), std::logic_error);
    item.onClick.connect([&] { ++first; });
    EXPECT_THROW(item.onClick.connect([&] { ++second; }), std::logic_error);
    form.onDblClick.connect([&] { ++first; });
    EXPECT_THROW(form.onDblClick.connect([&] { ++second; }), std::logic_error);
    timer.onTick.connect([&] { ++first; });
    EXPECT_THROW(timer.onTick.connect([&] { ++second; }), std::logic_error);

    form.show();
    button.click();
    item.click();
    form.doubleClick();
    // Half a second is one full period of the 500 ms timer, so exactly one tick arrives. With one
    // click of the button, one of the menu item and one double click, first comes to 4; a replaced
    // handler would show as a smaller first and a second above 0.
    desktop.clock.advance(0.5);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 0);
}

TEST_F(EventOwnerTest, AnEventOfOneControlLeavesTheSameEventOfAnotherFree) {
    platform::Control& other =
        form.add({ControlKind::CommandButton, "Command2", -1, {0, 500, 1000, 400}, "Stop"});
    button.onClick.connect([] {});
    EXPECT_NO_THROW(other.onClick.connect([] {}));
    EXPECT_NO_THROW(button.onDblClick.connect([] {}));
}

}  // namespace
