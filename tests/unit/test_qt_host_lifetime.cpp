// A form unloads itself from its own handlers, reached through the real widgets: it is destroyed
// once the event is over, its window goes, and nothing of it runs afterwards. Run under the
// sanitizers, a path that touches the form after it was destroyed fails here.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "platform/loaded.h"
#include "tests/unit/qt_host_fixture.h"

namespace {

using platform::Control;
using platform::ControlKind;
using platform::Form;

class UnloadTest;

// One way a form unloads itself: the handler that unloads it, and the user's input (or the
// event) that runs that handler.
struct UnloadCase {
    const char* name;
    std::function<void(UnloadTest&, Form&)> arm;
    std::function<void(UnloadTest&, Form&, QWidget& window)> drive;
};

class UnloadTest : public qthosttest::QtHostTest, public ::testing::WithParamInterface<UnloadCase> {
  public:
    // A form with a control of each kind that can unload it.
    Form& load() {
        Form& form = held.load(desktop.desktop(), "doomed");
        form.setRect({0, 0, 4500, 3000});
        form.setKeyPreview(true);
        form.add({ControlKind::CommandButton, "Command1", -1, {0, 0, 1500, 450}, "Close"})
            .setCancel(true);
        form.add({ControlKind::CheckBox, "Check1", -1, {0, 600, 1500, 300}, "Close"});
        form.add({ControlKind::PictureBox, "Picture1", -1, {1500, 600, 1500, 1500}});
        form.add({ControlKind::TextBox, "Text1", -1, {0, 2400, 1500, 300}});
        form.add({ControlKind::ClipboardWatcher, "CSForm1"});
        form.addTimer("Timer1", 1, false);
        form.addMenu("mnuFile", "&File").add("mnuClose", "&Close");
        return form;
    }

    // Every event the case left free says so if its handler runs once the form has unloaded.
    void watchTheRest(Form& form) {
        for (const auto& control : form.controls())
            watch(*control);
        watch(form);
    }

    // The handler that unloads the form, as a program's would.
    void unload(Form& form) {
        EXPECT_FALSE(unloaded) << "the form unloaded twice";
        unloaded = true;
        form.unload();
    }
    std::function<void()> unloads(Form& form) {
        return [this, &form] { unload(form); };
    }

    // Answers the message box once the form has unloaded, as the user would after it went.
    void answerOnceUnloaded(int triesLeft = 5000) {
        QTimer::singleShot(1, [this, triesLeft] {
            if (!unloaded && triesLeft > 0) {
                answerOnceUnloaded(triesLeft - 1);
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "the message box is not up";
            box->button(QMessageBox::Ok)->click();
        });
    }

    qtdesk::QtDesktop& real() { return desktop; }
    bool unloaded = false;

  protected:
    void ran(const std::string& what) {
        if (unloaded)
            afterUnload.push_back(what);
    }

    void watch(Control& c) {
        const std::string name = c.name() + " ";
        qthosttest::connectIfFree(c.onClick, [this, name] { ran(name + "click"); });
        qthosttest::connectIfFree(c.onDblClick, [this, name] { ran(name + "dblclick"); });
        qthosttest::connectIfFree(c.onChange, [this, name] { ran(name + "change"); });
        qthosttest::connectIfFree(c.onGotFocus, [this, name] { ran(name + "got focus"); });
        qthosttest::connectIfFree(c.onLostFocus, [this, name] { ran(name + "lost focus"); });
        qthosttest::connectIfFree(
            c.onMouseDown, [this, name](const platform::MouseEvent&) { ran(name + "mouse down"); });
        qthosttest::connectIfFree(
            c.onMouseUp, [this, name](const platform::MouseEvent&) { ran(name + "mouse up"); });
        qthosttest::connectIfFree(
            c.onMouseMove, [this, name](const platform::MouseEvent&) { ran(name + "mouse move"); });
        qthosttest::connectIfFree(c.onKeyDown,
                                  [this, name](platform::KeyEvent&) { ran(name + "key down"); });
        qthosttest::connectIfFree(c.onKeyUp,
                                  [this, name](platform::KeyEvent&) { ran(name + "key up"); });
    }

    void watch(Form& form) {
        qthosttest::connectIfFree(form.onResize, [this] { ran("form resize"); });
        qthosttest::connectIfFree(form.onClose,
                                  [this](platform::CloseReason) { ran("form close"); });
        qthosttest::connectIfFree(form.onKeyDown,
                                  [this](platform::KeyEvent&) { ran("form key down"); });
        qthosttest::connectIfFree(form.onKeyUp,
                                  [this](platform::KeyEvent&) { ran("form key up"); });
        qthosttest::connectIfFree(form.onDblClick, [this] { ran("form dblclick"); });
        qthosttest::connectIfFree(form.onMouseUp,
                                  [this](const platform::MouseEvent&) { ran("form mouse up"); });
        qthosttest::connectIfFree(form.timer("Timer1").onTick, [this] { ran("Timer1 tick"); });
        qthosttest::connectIfFree(form.menu("mnuClose").onClick, [this] { ran("mnuClose click"); });
    }

    platform::Loaded<Form> held;
    std::vector<std::string> afterUnload;
};

template <typename Widget>
Widget* child(QWidget& window, const char* name) {
    return window.findChild<Widget*>(QString::fromUtf8(name));
}

void clickButton(QWidget& window) {
    QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
}

void pressInTheTextBox(QWidget& window, Qt::Key key) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* text = child<QLineEdit>(window, "Text1");
    ASSERT_NE(text, nullptr);
    text->setFocus();
    QTest::keyClick(text, key);
}

const UnloadCase kUnloadCases[] = {
    {"CommandButtonClick",
     [](UnloadTest& t, Form& f) { f.control("Command1").onClick.connect(t.unloads(f)); },
     [](UnloadTest&, Form&, QWidget& w) { clickButton(w); }},
    {"CheckBoxValueChange",
     [](UnloadTest& t, Form& f) { f.control("Check1").onClick.connect(t.unloads(f)); },
     [](UnloadTest&, Form&, QWidget& w) {
         QTest::mouseClick(child<QCheckBox>(w, "Check1"), Qt::LeftButton);
     }},
    {"KeyTakenByKeyPreview",
     [](UnloadTest& t, Form& f) {
         f.onKeyDown.connect([&t, &f](platform::KeyEvent& event) {
             event.handled = true;
             t.unload(f);
         });
     },
     [](UnloadTest&, Form&, QWidget& w) { pressInTheTextBox(w, Qt::Key_F2); }},
    {"EscPressesTheCancelButton",
     [](UnloadTest& t, Form& f) { f.control("Command1").onClick.connect(t.unloads(f)); },
     [](UnloadTest&, Form&, QWidget& w) { pressInTheTextBox(w, Qt::Key_Escape); }},
    // The release would be the picture's click too: that must not run once the form is gone.
    {"MouseUpOnAPicture",
     [](UnloadTest& t, Form& f) {
         f.control("Picture1").onMouseUp.connect([&t, &f](const platform::MouseEvent&) {
             t.unload(f);
         });
     },
     [](UnloadTest&, Form&, QWidget& w) {
         QTest::mouseClick(child<QWidget>(w, "Picture1"), Qt::LeftButton, {}, QPoint(5, 5));
     }},
    {"TimerTick", [](UnloadTest& t, Form& f) { f.timer("Timer1").onTick.connect(t.unloads(f)); },
     [](UnloadTest& t, Form& f, QWidget&) {
         f.timer("Timer1").setEnabled(true);
         EXPECT_TRUE(QTest::qWaitFor([&t] { return t.unloaded; }));
     }},
    {"MenuItem", [](UnloadTest& t, Form& f) { f.menu("mnuClose").onClick.connect(t.unloads(f)); },
     [](UnloadTest&, Form&, QWidget& w) { child<QAction>(w, "mnuClose")->trigger(); }},
    // Another program's copy reaches the watcher outside any other event of the form.
    {"ClipboardChange",
     [](UnloadTest& t, Form& f) { f.control("CSForm1").onChange.connect(t.unloads(f)); },
     [](UnloadTest&, Form&, QWidget&) {
         QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
     }},
    // A click waits, as the programs do between steps; a tick unloads the form meanwhile, and
    // the wait returns into the click, which finds its form unloaded and stops.
    {"DuringAWaitStartedFromAClick",
     [](UnloadTest& t, Form& f) {
         f.timer("Timer1").onTick.connect(t.unloads(f));
         f.control("Command1").onClick.connect([&t, &f] {
             f.timer("Timer1").setEnabled(true);
             bool going = true;
             for (int i = 0; i < 500 && going && f.loaded(); ++i)
                 going = t.real().clock.wait(0.01);
             EXPECT_TRUE(going) << "the wait gave up as if the program were ending";
             EXPECT_FALSE(f.loaded());
         });
     },
     [](UnloadTest&, Form&, QWidget& w) { clickButton(w); }},
    // A click asks something; a tick unloads the form while the box is up, then the user
    // answers, and the click finds its form unloaded.
    {"DuringAMessageBoxOpenedFromAClick",
     [](UnloadTest& t, Form& f) {
         f.timer("Timer1").onTick.connect([&t, &f] {
             EXPECT_NE(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()), nullptr);
             t.unload(f);
         });
         f.control("Command1").onClick.connect([&t, &f] {
             f.timer("Timer1").setEnabled(true);
             t.answerOnceUnloaded();
             EXPECT_EQ(t.real().dialogs.messageBox("Go on?", platform::Buttons::OkCancel,
                                                   platform::Icon::Question, "title"),
                       platform::Answer::Ok);
             EXPECT_FALSE(f.loaded());
         });
     },
     [](UnloadTest&, Form&, QWidget& w) { clickButton(w); }},
};

TEST_P(UnloadTest, TheFormGoesAfterTheEventAndNothingOfItRunsAfterwards) {
    Form& form = load();
    GetParam().arm(*this, form);
    watchTheRest(form);
    form.show();
    QPointer<QWidget> shown = window(form);
    ASSERT_FALSE(shown.isNull());

    GetParam().drive(*this, form, *shown);
    EXPECT_TRUE(unloaded) << "the handler that unloads the form did not run";
    EXPECT_FALSE(held) << "the hold on the form is not empty";
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); })) << "the window did not go";
    EXPECT_EQ(afterUnload, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(FromItsOwnHandler, UnloadTest, ::testing::ValuesIn(kUnloadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a handler was doing when the program began to end, and what that gives back.
struct EndingCase {
    const char* name;
    bool modal;
    std::function<std::string(qtdesk::QtDesktop&)> ask;
    const char* answer;
};

const EndingCase kEndingCases[] = {
    {"MessageBox", true,
     [](qtdesk::QtDesktop& d) {
         const platform::Answer answer = d.dialogs.messageBox("Save?", platform::Buttons::YesNo,
                                                              platform::Icon::Question, "title");
         return std::string(answer == platform::Answer::None ? "None" : "an answer");
     },
     "None"},
    {"InputBox", true, [](qtdesk::QtDesktop& d) { return d.dialogs.inputBox("Name?", "t", "x"); },
     ""},
    {"Wait", false,
     [](qtdesk::QtDesktop& d) { return std::string(d.clock.wait(30) ? "waited" : "stopped"); },
     "stopped"},
};

class EndingTest : public qthosttest::QtHostTest,
                   public ::testing::WithParamInterface<EndingCase> {};

// The program ends (its closing steps call quit) while a click of its main window is asking
// something: the box closes at once and gives no answer, later boxes give none without showing,
// and the main loop ends.
TEST_P(EndingTest, EndingWhileAHandlerAsksClosesTheBoxWithNoAnswer) {
    Form form(desktop, "main");
    Control& button =
        form.add({ControlKind::CommandButton, "Command1", -1, {0, 0, 1500, 450}, "Ask"});
    std::string answer = "not asked";
    bool upWhenEnding = false;
    platform::Answer later = platform::Answer::Ok;
    button.onClick.connect([&] {
        QTimer::singleShot(0, [&] {
            upWhenEnding = QApplication::activeModalWidget() != nullptr;
            desktop.session.quit();
        });
        answer = GetParam().ask(desktop);
        later = desktop.dialogs.messageBox("Again?", platform::Buttons::Ok, platform::Icon::None,
                                           "title");
    });
    form.show();
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(widget<QPushButton>(form, QStringLiteral("Command1")), Qt::LeftButton);
    });
    EXPECT_EQ(desktop.exec(), 0);
    EXPECT_EQ(answer, GetParam().answer);
    EXPECT_EQ(upWhenEnding, GetParam().modal);
    EXPECT_EQ(later, platform::Answer::None);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AskingWhat, EndingTest, ::testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
