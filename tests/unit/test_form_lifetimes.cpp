// A form unloaded from any of its own handlers, a tick, a nested wait or a message box: the
// dispatch that ran the handler stops, nothing of the form runs again, and the form is destroyed
// once the outermost dispatch has returned. Run under ASan: a form destroyed too early, or touched
// after its destruction, is a sanitizer report.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/loaded.h"
#include "tests/support/fake_desktop.h"

namespace {

using platform::ControlKind;

// A form with one control of each kind that runs handlers, held as programs hold their forms.
class Probe : public platform::Form {
  public:
    explicit Probe(platform::Desktop& desktop)
        : Form(desktop, "probe"),
          button(add({ControlKind::CommandButton, "Command1", -1, {0, 0, 1000, 400}, "Go"})),
          cancel(add({ControlKind::CommandButton, "Command2", -1, {0, 500, 1000, 400}, "Stop"})),
          check(add({ControlKind::CheckBox, "Check1", -1, {0, 1000, 1000, 300}, "Tick"})),
          option(add({ControlKind::OptionButton, "Option1", -1, {0, 1400, 1000, 300}, "One"})),
          text(add({ControlKind::TextBox, "Text1", -1, {0, 1800, 1000, 300}})),
          picture(add({ControlKind::PictureBox, "Picture1", -1, {0, 2200, 1000, 1000}})),
          list(add({ControlKind::FileList, "File1", -1, {0, 3300, 1000, 1000}})),
          watcher(add({ControlKind::ClipboardWatcher, "CSForm1"})),
          timer(addTimer("Timer1", 500, true)),
          item(addMenu("mnuGo", "Go")) {
        cancel.setCancel(true);
        list.setEntries({"a.bmp", "b.bmp"});
        show();
    }

    platform::Control& button;
    platform::Control& cancel;
    platform::Control& check;
    platform::Control& option;
    platform::Control& text;
    platform::Control& picture;
    platform::Control& list;
    platform::Control& watcher;
    platform::Timer& timer;
    platform::MenuItem& item;
};

// The fixture's state is open to the case table below.
class FormLifetimeTest : public ::testing::Test {
  public:
    FormLifetimeTest() { held.load(desktop); }

    // Unloads the held form, and checks it is gone from the window system at once while its
    // memory still lives until the dispatch returns.
    void unloadHeld() {
        platform::Form& form = *held;
        const std::size_t live = desktop.windows.liveForms();
        form.unload();
        EXPECT_FALSE(held) << "the holder still names the unloaded form";
        EXPECT_FALSE(form.loaded());
        EXPECT_FALSE(form.visible());
        EXPECT_EQ(desktop.windows.findForm("probe"), nullptr);
        EXPECT_EQ(desktop.windows.liveForms(), live) << "destroyed inside its own dispatch";
        ++unloads;
    }

    fake::FakeDesktop desktop;
    platform::Loaded<Probe> held;
    int unloads = 0;
    // Set by every handler that must not run once the form is unloaded.
    int lateHandlers = 0;
};

struct UnloadCase {
    const char* name;
    // Makes a handler of the probe unload it, and handlers that would follow count as late.
    std::function<void(FormLifetimeTest&, Probe&)> wire;
    // Delivers the event.
    std::function<void(fake::FakeDesktop&, Probe&)> deliver;
};

class UnloadFromOwnHandler : public FormLifetimeTest,
                             public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(UnloadFromOwnHandler, StopsTheDispatchAndDestroysTheFormAfterIt) {
    Probe& probe = *held;
    const std::size_t live = desktop.windows.liveForms();
    GetParam().wire(*this, probe);
    GetParam().deliver(desktop, probe);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(lateHandlers, 0) << "a handler ran after the form was unloaded";
    EXPECT_FALSE(held);
    EXPECT_EQ(desktop.windows.liveForms(), live - 1) << "not destroyed after the dispatch";
    // Nothing reaches a destroyed form: a later clipboard change or tick runs no handler.
    desktop.clipboard.copyText("later");
    desktop.clock.advance(2);
    EXPECT_EQ(lateHandlers, 0);
}

const UnloadCase kUnloadCases[] = {
    {"ButtonClick",
     [](FormLifetimeTest& t, Probe& p) { p.button.onClick.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop&, Probe& p) { p.button.click(); }},
    {"CheckBoxValueChange",
     [](FormLifetimeTest& t, Probe& p) { p.check.onClick.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop&, Probe& p) { p.check.setValue(1); }},
    {"OptionSelected",
     [](FormLifetimeTest& t, Probe& p) { p.option.onClick.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop&, Probe& p) { p.option.click(); }},
    {"TextChange",
     [](FormLifetimeTest& t, Probe& p) { p.text.onChange.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop&, Probe& p) { p.text.userEdited("typed"); }},
    {"ListSelection",
     [](FormLifetimeTest& t, Probe& p) { p.list.onClick.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop&, Probe& p) { p.list.userSelected(1); }},
    {"KeyPreview",
     [](FormLifetimeTest& t, Probe& p) {
         p.setKeyPreview(true);
         p.onKeyDown.connect([&t](platform::KeyEvent&) { t.unloadHeld(); });
         // Neither the focused control nor the cancel button sees the key.
         p.text.onKeyDown.connect([&t](platform::KeyEvent&) { ++t.lateHandlers; });
         p.cancel.onClick.connect([&t] { ++t.lateHandlers; });
         p.text.setFocus();
     },
     [](fake::FakeDesktop&, Probe& p) { EXPECT_TRUE(p.keyDown(platform::key::kEscape, 0)); }},
    {"FocusedControlKey",
     [](FormLifetimeTest& t, Probe& p) {
         p.text.onKeyDown.connect([&t](platform::KeyEvent&) { t.unloadHeld(); });
         p.cancel.onClick.connect([&t] { ++t.lateHandlers; });
         p.text.setFocus();
     },
     [](fake::FakeDesktop&, Probe& p) { p.keyDown(platform::key::kEscape, 0); }},
    {"EscPressesTheCancelButton",
     [](FormLifetimeTest& t, Probe& p) { p.cancel.onClick.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop&, Probe& p) { p.keyDown(platform::key::kEscape, 0); }},
    {"KeyUp",
     [](FormLifetimeTest& t, Probe& p) {
         p.setKeyPreview(true);
         p.onKeyUp.connect([&t](platform::KeyEvent&) { t.unloadHeld(); });
         p.text.onKeyUp.connect([&t](platform::KeyEvent&) { ++t.lateHandlers; });
         p.text.setFocus();
     },
     [](fake::FakeDesktop&, Probe& p) { p.keyUp(platform::key::kLeft, 0); }},
    {"MouseUpOnAPicture",
     [](FormLifetimeTest& t, Probe& p) {
         p.picture.onMouseUp.connect([&t](const platform::MouseEvent&) { t.unloadHeld(); });
     },
     [](fake::FakeDesktop&, Probe& p) { p.picture.mouseUp({platform::button::kLeft}); }},
    {"MouseUpOnTheForm",
     [](FormLifetimeTest& t, Probe& p) {
         p.onMouseUp.connect([&t](const platform::MouseEvent&) { t.unloadHeld(); });
     },
     [](fake::FakeDesktop&, Probe& p) { p.mouseUp({platform::button::kLeft}); }},
    {"DoubleClick",
     [](FormLifetimeTest& t, Probe& p) { p.onDblClick.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop&, Probe& p) { p.doubleClick(); }},
    {"FocusLost",
     [](FormLifetimeTest& t, Probe& p) {
         p.text.setFocus();
         p.text.onLostFocus.connect([&t] { t.unloadHeld(); });
         p.button.onGotFocus.connect([&t] { ++t.lateHandlers; });
     },
     [](fake::FakeDesktop&, Probe& p) { p.button.setFocus(); }},
    {"TimerTick",
     [](FormLifetimeTest& t, Probe& p) { p.timer.onTick.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop& d, Probe&) { d.clock.advance(0.6); }},
    {"MenuItem",
     [](FormLifetimeTest& t, Probe& p) { p.item.onClick.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop&, Probe& p) { p.item.click(); }},
    {"ClipboardChange",
     [](FormLifetimeTest& t, Probe& p) { p.watcher.onChange.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop& d, Probe&) { d.clipboard.copyText("copied"); }},
    {"CloseBox",
     [](FormLifetimeTest& t, Probe& p) {
         p.onClose.connect([&t](platform::CloseReason) { t.unloadHeld(); });
     },
     [](fake::FakeDesktop&, Probe& p) { p.closeRequested(platform::CloseReason::User); }},
    {"Resize", [](FormLifetimeTest& t, Probe& p) { p.onResize.connect([&t] { t.unloadHeld(); }); },
     [](fake::FakeDesktop&, Probe& p) { p.clientResized(3000, 2000); }},
    {"DuringAWait",
     [](FormLifetimeTest& t, Probe& p) {
         // The tick comes while the click's handler waits; the handler then returns into a
         // form that is unloaded but not yet destroyed.
         p.timer.onTick.connect([&t] { t.unloadHeld(); });
         p.button.onClick.connect([&t, &p] {
             EXPECT_TRUE(t.desktop.clock.wait(1));
             EXPECT_FALSE(p.loaded());
             p.button.setCaption("after the wait");
         });
     },
     [](fake::FakeDesktop&, Probe& p) { p.button.click(); }},
    {"DuringAMessageBox",
     [](FormLifetimeTest& t, Probe& p) {
         t.desktop.dialogs.expectMessage("Sure?", platform::Answer::Yes, [&t] { t.unloadHeld(); });
         p.button.onClick.connect([&t, &p] {
             t.desktop.dialogs.messageBox("Sure?", platform::Buttons::YesNo,
                                          platform::Icon::Question, "probe");
             p.button.setCaption("after the box");
         });
     },
     [](fake::FakeDesktop&, Probe& p) { p.button.click(); }},
};

INSTANTIATE_TEST_SUITE_P(EveryWay, UnloadFromOwnHandler, ::testing::ValuesIn(kUnloadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormLifetimeTest, AFormUnloadedOutsideAnyEventIsDestroyedAtOnce) {
    const std::size_t live = desktop.windows.liveForms();
    held.unload();
    EXPECT_FALSE(held);
    EXPECT_EQ(desktop.windows.liveForms(), live - 1);
}

TEST_F(FormLifetimeTest, LoadingAgainFromAHandlerReplacesTheFormAfterTheDispatch) {
    Probe& first = *held;
    const std::size_t live = desktop.windows.liveForms();
    first.button.onClick.connect([this, &first, live] {
        Probe& second = held.load(desktop);
        EXPECT_NE(&second, &first);
        EXPECT_FALSE(first.loaded());
        EXPECT_EQ(desktop.windows.liveForms(), live + 1) << "the first went inside its click";
    });
    first.button.click();
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->loaded());
    EXPECT_EQ(desktop.windows.liveForms(), live);
}

TEST_F(FormLifetimeTest, AnUnloadedFormIsNeverShownAgainAndItsTimersStop) {
    Probe& probe = *held;
    int ticks = 0;
    probe.timer.onTick.connect([&] { ++ticks; });
    probe.button.onClick.connect([&] {
        probe.unload();
        probe.show();
        probe.timer.setEnabled(true);
        EXPECT_FALSE(probe.visible());
        EXPECT_FALSE(probe.timer.ticking());
    });
    probe.button.click();
    desktop.clock.advance(5);
    EXPECT_EQ(ticks, 0);
}

TEST(ProgramEndingTest, WaitsAndBoxesReturnAtOnceOnceTheProgramEnds) {
    fake::FakeDesktop desktop;
    platform::Loaded<Probe> held;
    held.load(desktop);
    Probe& probe = *held;
    // The program ends during a wait: the wait returns false at once, with the clock where the
    // end came; later boxes and waits give no answer and take no time.
    probe.timer.onTick.connect([&] { desktop.session.quit(); });
    bool waited = true;
    platform::Answer answer = platform::Answer::Ok;
    probe.button.onClick.connect([&] {
        waited = desktop.clock.wait(10);
        answer = desktop.dialogs.messageBox("Never shown", platform::Buttons::YesNo,
                                            platform::Icon::None, "probe");
    });
    probe.button.click();
    EXPECT_FALSE(waited);
    EXPECT_DOUBLE_EQ(desktop.clock.now(), 0.5);
    EXPECT_EQ(answer, platform::Answer::None);
    EXPECT_TRUE(desktop.dialogs.messages().empty());
    EXPECT_FALSE(desktop.clock.wait(1));
    EXPECT_EQ(desktop.dialogs.inputBox("Never shown", "probe", ""), "");
    desktop.processes.addProgram("paint");
    const auto task = desktop.processes.startProgram("paint");
    ASSERT_TRUE(task);
    EXPECT_FALSE(desktop.processes.activateTask(*task));
}

}  // namespace
