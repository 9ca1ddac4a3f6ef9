// The user's input on the real widgets reaches the model: its values and its handlers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/unit/qt_host_fixture.h"

namespace {

using platform::Control;
using platform::ControlKind;
using platform::MouseEvent;

class QtHostInputTest : public qthosttest::QtHostTest {
  protected:
    QtHostInputTest() { form.setRect({0, 0, 6000, 4500}); }

    // What the handlers of a control saw, in order: every event the test has not taken says so.
    void record(Control& control) {
        qthosttest::connectIfFree(control.onClick, [this] { said.push_back("click"); });
        qthosttest::connectIfFree(control.onDblClick, [this] { said.push_back("dblclick"); });
        qthosttest::connectIfFree(control.onChange,
                                  [this, &control] { said.push_back("change " + control.text()); });
        qthosttest::connectIfFree(control.onGotFocus, [this, &control] {
            said.push_back("got focus " + control.name());
        });
        qthosttest::connectIfFree(control.onLostFocus, [this, &control] {
            said.push_back("lost focus " + control.name());
        });
        const auto mouse = [this](const char* what) {
            return [this, what](const MouseEvent& e) {
                said.push_back(std::string(what) + " " + std::to_string(e.button) + " " +
                               std::to_string(e.shift) + " " + at(e));
            };
        };
        qthosttest::connectIfFree(control.onMouseDown, mouse("down"));
        qthosttest::connectIfFree(control.onMouseUp, mouse("up"));
        qthosttest::connectIfFree(control.onMouseMove, mouse("move"));
    }

    // Positions are floating-point twips; rounding to the nearest whole number gives text that can
    // be compared exactly.
    static std::string at(const MouseEvent& event) {
        return std::to_string(std::lround(event.x)) + "," + std::to_string(std::lround(event.y));
    }

    // The desktop belongs to the base class and is therefore ready before this member is built
    // from it.
    platform::Form form{desktop, "input"};
    std::vector<std::string> said;
};

using Said = std::vector<std::string>;

TEST_F(QtHostInputTest, TypingBecomesTheTextAndKeysAHandlerTakesStayOutOfIt) {
    for (const bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "multi-line" : "one-line");
        said.clear();
        const std::string name = multiLine ? "Many" : "One";
        Control& box = form.add({.kind = ControlKind::TextBox,
                                 .name = name,
                                 .rect = {150, multiLine ? 1500.0 : 300.0, 3000, 900},
                                 .multiLine = multiLine});
        record(box);
        std::vector<int> keys;
        box.onKeyDown.connect([&keys](platform::KeyEvent& event) {
            keys.push_back(event.keyCode);
            event.handled = event.keyCode == 'X';
        });
        showActive(form);
        QWidget* widget = this->widget(form, QString::fromStdString(name));
        ASSERT_NE(widget, nullptr);
        QWidget* target = multiLine ? static_cast<QPlainTextEdit*>(widget)->viewport() : widget;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(form.focused(), &box);
        QTest::keyClicks(widget, QStringLiteral("axb"));
        EXPECT_EQ(box.text(), "ab");
        EXPECT_EQ(keys, (std::vector<int>{'A', 'X', 'B'}));
        std::erase_if(said, [](const std::string& s) { return s.find("focus") != s.npos; });
        EXPECT_EQ(said, (Said{"down 1 0 75,75", "up 1 0 75,75", "click", "change a", "change ab"}));
    }
}

TEST_F(QtHostInputTest, ClicksOnButtonsSetTheModelAndRunItsClick) {
    Control& check = form.add({ControlKind::CheckBox, "Check1", -1, {150, 150, 1500, 300}, "A"});
    Control& frame = form.add({ControlKind::Frame, "Frame1", -1, {150, 600, 3000, 1500}, "G"});
    Control& first =
        form.add({ControlKind::OptionButton, "Option1", -1, {150, 300, 1500, 300}, "1", &frame});
    Control& second =
        form.add({ControlKind::OptionButton, "Option2", -1, {150, 900, 1500, 300}, "2", &frame});
    Control& outside =
        form.add({ControlKind::OptionButton, "Option3", -1, {150, 2400, 1500, 300}, "3"});
    Control& button =
        form.add({ControlKind::CommandButton, "Command1", -1, {150, 3000, 1500, 450}, "Go"});
    int checks = 0;
    int options = 0;
    int commands = 0;
    check.onClick.connect([&] { ++checks; });
    second.onClick.connect([&] { ++options; });
    button.onClick.connect([&] { ++commands; });
    first.setValue(1);
    outside.setValue(1);
    form.show();

    auto* box = widget<QCheckBox>(form, QStringLiteral("Check1"));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(check.value(), 1);
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(check.value(), 0);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(checks, 2);

    // The group is the frame: the option outside it keeps its selection. A click on the
    // selected option keeps it selected and runs its click again.
    auto* radio = widget<QRadioButton>(form, QStringLiteral("Option2"));
    QTest::mouseClick(radio, Qt::LeftButton);
    QTest::mouseClick(radio, Qt::LeftButton);
    EXPECT_EQ(second.value(), 1);
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(first.value(), 0);
    EXPECT_FALSE(widget<QRadioButton>(form, QStringLiteral("Option1"))->isChecked());
    EXPECT_EQ(outside.value(), 1);
    EXPECT_TRUE(widget<QRadioButton>(form, QStringLiteral("Option3"))->isChecked());
    EXPECT_EQ(options, 2);

    auto* push = widget<QPushButton>(form, QStringLiteral("Command1"));
    QTest::mouseClick(push, Qt::LeftButton);
    button.setEnabled(false);
    QTest::mouseClick(push, Qt::LeftButton);
    EXPECT_EQ(commands, 1);
}

// A press on a file list reaches the model once the list has selected the pressed entry.
TEST_F(QtHostInputTest, ListsSelectTheRowTheUserPicks) {
    Control& files = form.add({ControlKind::FileList, "File1", -1, {150, 150, 3000, 1500}});
    Control& drives = form.add({ControlKind::DriveList, "Drive1", -1, {150, 1800, 3000, 300}});
    files.setEntries({"a.bmp", "b.bmp", "c.bmp"});
    drives.setEntries({"/", "/media"});
    files.onMouseDown.connect(
        [&](const MouseEvent&) { said.push_back("down at " + std::to_string(files.listIndex())); });
    record(files);
    int driveClicks = 0;
    drives.onClick.connect([&] { ++driveClicks; });
    showActive(form);
    auto* list = widget<QListWidget>(form, QStringLiteral("File1"));
    list->setFocus();
    said.clear();

    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.topLeft() + QPoint(2, 3));
    EXPECT_EQ(files.listIndex(), 1);
    EXPECT_EQ(said, (Said{"click", "down at 1",
                          "up 1 0 " + std::to_string((second.left() + 2) * 15) + "," +
                              std::to_string((second.top() + 3) * 15)}));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(files.listIndex(), 2);
    EXPECT_EQ(said.back(), "click");
    // A press below the entries selects nothing new, and still reaches the model.
    said.clear();
    const QRect last = list->visualItemRect(list->item(2));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, last.bottomLeft() + QPoint(2, 20));
    EXPECT_EQ(files.listIndex(), 2);
    EXPECT_EQ(said, Said{"down at 2"});
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, last.bottomLeft() + QPoint(2, 20));

    auto* combo = widget<QComboBox>(form, QStringLiteral("Drive1"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(drives.listIndex(), 1);
    EXPECT_EQ(driveClicks, 2);
}

// A double click that opens a folder replaces the list under the pointer: the highlight is the
// row the program chose in the new list (the folder shown), not the row the pointer is over.
TEST_F(QtHostInputTest, ADoubleClickThatReplacesTheListKeepsTheRowTheProgramChose) {
    Control& folders = form.add({ControlKind::FolderList, "Dir1", -1, {150, 150, 3000, 3000}});
    folders.setEntries({"/", "/home", "/home/a", "/home/b", "/home/c"});
    folders.setListIndex(1);
    folders.onDblClick.connect([&] {
        // The chain down to the folder opened, then its subfolders: the folder is row 2.
        folders.setEntries({"/", "/home", "/home/c", "/home/c/x", "/home/c/y"});
        folders.setListIndex(2);
    });
    showActive(form);
    auto* list = widget<QListWidget>(form, QStringLiteral("Dir1"));
    const QPoint onC = list->visualItemRect(list->item(4)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onC);
    ASSERT_EQ(folders.listIndex(), 4);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onC);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, onC);
    EXPECT_EQ(folders.listIndex(), 2);
    EXPECT_EQ(list->currentRow(), 2);
}

// Labels, pictures, frames and text boxes have no click of their own in Qt: a left button
// released over them is one. Positions are in twips from the control's corner, 15 a pixel.
TEST_F(QtHostInputTest, PressAndReleaseReachTheModelAndMakeTheClickOfPassiveControls) {
    struct Case {
        ControlKind kind;
        // Tells whether a left release over this kind of control is expected to add a click after
        // the release entry.
        bool clicks;
    };
    const Case cases[] = {{ControlKind::Label, true},         {ControlKind::PictureBox, true},
                          {ControlKind::Image, true},         {ControlKind::Frame, true},
                          {ControlKind::CommandButton, true}, {ControlKind::TextBox, true}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Probe" + std::to_string(n);
        SCOPED_TRACE(name);
        // The counter is raised here, after the name was made from it, so name and position belong
        // together: Probe2 stands at 150 + 1200 = 1350. Steps of 600 keep controls 450 high from
        // overlapping, and the sixth still ends at 3600, inside the form.
        Control& control = form.add({c.kind, name, -1, {150, 150 + 600.0 * n++, 1500, 450}});
        record(control);
        form.show();
        QWidget* widget = this->widget(form, QString::fromStdString(name));
        ASSERT_NE(widget, nullptr);

        said.clear();
        // Pixel 4,6 becomes 60,90 in twips. The left button is reported as 1, and the shift key as
        // a shift state of 1.
        QTest::mousePress(widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(4, 6));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(4, 6));
        Said want{"down 1 1 60,90", "up 1 1 60,90"};
        if (c.clicks)
            want.push_back("click");
        // Keyboard focus is no part of this case.
        std::erase_if(said, [](const std::string& s) { return s.find("focus") != s.npos; });
        // The click has to come last, after the release that causes it.
        EXPECT_EQ(said, want);

        // Released outside, or with the right button: no click.
        said.clear();
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(4, 6));
        // The release is 3 pixels left of the control and is still reported, at -45 twips, because
        // the widget that got the press also gets the release. Only the click is left out.
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(-3, 6));
        QTest::mousePress(widget, Qt::RightButton, {}, QPoint(4, 6));
        QTest::mouseRelease(widget, Qt::RightButton, {}, QPoint(4, 6));
        std::erase_if(said, [](const std::string& s) { return s.find("focus") != s.npos; });
        EXPECT_EQ(said,
                  (Said{"down 1 0 60,90", "up 1 0 -45,90", "down 2 0 60,90", "up 2 0 60,90"}));
    }
}

// A label or picture lets a release it has no use for pass on to the window beneath it: the
// window's own release is the background's alone, so a click on a control is never also one on
// the window.
TEST_F(QtHostInputTest, AReleaseOverAControlIsNotTheWindowsOwn) {
    int formReleases = 0;
    form.onMouseUp.connect([&](const MouseEvent&) { ++formReleases; });
    const ControlKind kinds[] = {ControlKind::Label, ControlKind::Image, ControlKind::PictureBox};
    int n = 0;
    for (const ControlKind kind : kinds) {
        const std::string name = "Probe" + std::to_string(n);
        Control& control = form.add({kind, name, -1, {150, 150 + 600.0 * n++, 1500, 450}});
        int clicks = 0;
        control.onClick.connect([&clicks] { ++clicks; });
        form.show();
        QTest::mouseClick(widget(form, QString::fromStdString(name)), Qt::LeftButton, {},
                          QPoint(4, 6));
        EXPECT_EQ(clicks, 1) << name;
        EXPECT_EQ(formReleases, 0) << name;
    }
    QWidget* client = window(form)->findChild<QWidget*>(QStringLiteral("input.client"));
    ASSERT_NE(client, nullptr);
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(formReleases, 1);
}

TEST_F(QtHostInputTest, ADoubleClickOnAPictureRunsItsDoubleClick) {
    Control& picture = form.add({ControlKind::PictureBox, "Picture1", -1, {0, 0, 1500, 1500}});
    record(picture);
    form.show();
    QTest::mouseDClick(widget(form, QStringLiteral("Picture1")), Qt::LeftButton, {}, QPoint(3, 3));
    // A simulated double click also sends ordinary presses and releases, so only the double-click
    // entries are counted and the rest of the log is left unchecked.
    EXPECT_EQ(std::count(said.begin(), said.end(), "dblclick"), 1);
}

TEST_F(QtHostInputTest, FocusMovesBetweenTheModelAndTheWidgets) {
    Control& first = form.add({ControlKind::TextBox, "Text1", -1, {0, 0, 1500, 300}});
    Control& second = form.add({ControlKind::TextBox, "Text2", -1, {0, 600, 1500, 300}});
    record(first);
    record(second);
    // The window has to be active here, since Qt moves keyboard focus only within an active
    // window.
    showActive(form);
    auto* one = widget<QLineEdit>(form, QStringLiteral("Text1"));
    auto* two = widget<QLineEdit>(form, QStringLiteral("Text2"));

    QTest::mouseClick(one, Qt::LeftButton);
    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_EQ(form.focused(), &second);
    // The opposite of the filter in the other tests: only the focus entries are kept. The log was
    // not cleared after showing the form, so the first text box may report its focus just once,
    // whether showing or clicking gave it.
    std::erase_if(said, [](const std::string& s) { return s.find("focus") == s.npos; });
    EXPECT_EQ(said, (Said{"got focus Text1", "lost focus Text1", "got focus Text2"}));

    // The program moves the focus: the widget takes it, and its focus-in echoes nothing back.
    said.clear();
    first.setFocus();
    EXPECT_TRUE(one->hasFocus());
    // Exactly one pair, with the loss before the gain. If the widget's own focus event were passed
    // on to the model again, a further entry would appear.
    EXPECT_EQ(said, (Said{"lost focus Text2", "got focus Text1"}));
}

// A multi-line box types no tab: Tab takes the keyboard on to the next control, so the box keeps
// what was typed in it and loses the focus, which runs its check.
TEST_F(QtHostInputTest, TabLeavesAMultiLineBoxForTheNextControl) {
    Control& box = form.add({.kind = ControlKind::TextBox,
                             .name = "Text1",
                             .rect = {0, 0, 1500, 600},
                             .multiLine = true});
    Control& next = form.add({ControlKind::CommandButton, "Command1", -1, {0, 900, 1500, 450}});
    record(box);
    showActive(form);
    auto* edit = widget<QPlainTextEdit>(form, QStringLiteral("Text1"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(box.text(), "5");
    EXPECT_EQ(form.focused(), &next);
    EXPECT_NE(std::find(said.begin(), said.end(), "lost focus Text1"), said.end());
}

TEST_F(QtHostInputTest, TheWindowReportsResizesClicksAndTheCloseBox) {
    form.setBorderStyle(platform::BorderStyle::Sizable);
    std::vector<std::string> formSaid;
    form.onResize.connect([&] { formSaid.push_back("resize"); });
    form.onDblClick.connect([&] { formSaid.push_back("dblclick"); });
    form.onMouseUp.connect([&](const MouseEvent& e) { formSaid.push_back("up " + at(e)); });
    form.show();
    QWidget* client = window(form)->findChild<QWidget*>(QStringLiteral("input.client"));
    ASSERT_NE(client, nullptr);

    window(form)->resize(300, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.clientWidth() == 300 * 15.0; }));
    EXPECT_DOUBLE_EQ(form.clientHeight(), client->height() * 15.0);

    formSaid.clear();
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseDClick(client, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(formSaid[0], "up 150,300");
    EXPECT_NE(std::find(formSaid.begin(), formSaid.end(), "dblclick"), formSaid.end());

    // The close box only asks: without a handler the form hides, with one the program decides.
    window(form)->close();
    EXPECT_FALSE(form.visible());
    EXPECT_FALSE(window(form)->isVisible());
    form.show();
    std::vector<platform::CloseReason> closes;
    form.onClose.connect([&](platform::CloseReason reason) { closes.push_back(reason); });
    window(form)->close();
    EXPECT_EQ(closes, std::vector<platform::CloseReason>{platform::CloseReason::User});
    EXPECT_TRUE(form.visible());
    EXPECT_TRUE(window(form)->isVisible());
}

}  // namespace

namespace {

TEST_F(QtHostInputTest, AHandlerThatFailsLosesItsEventAndTheWindowGoesOn) {
    Control& faulty = form.add({ControlKind::CommandButton, "Faulty", -1, {0, 0, 1500, 450}});
    Control& sound = form.add({ControlKind::CommandButton, "Sound", -1, {0, 600, 1500, 450}});
    // A control asked for by a name the form does not have: the look-up throws.
    faulty.onClick.connect([this] { form.control("Misspelt").setCaption("never"); });
    int clicks = 0;
    sound.onClick.connect([&clicks] { ++clicks; });
    form.show();
    testing::internal::CaptureStderr();
    QTest::mouseClick(widget<QPushButton>(form, QStringLiteral("Faulty")), Qt::LeftButton);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("input: event dropped: input has no control Misspelt"),
              std::string::npos)
        << reported;
    QTest::mouseClick(widget<QPushButton>(form, QStringLiteral("Sound")), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
