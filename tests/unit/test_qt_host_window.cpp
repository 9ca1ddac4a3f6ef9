// The form's own window: its menus, its style and its properties, before and after it is shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <functional>
#include <string>

#include "capture/main_window.h"
#include "tests/unit/qt_host_fixture.h"

namespace {

using platform::BorderStyle;

QString q(const char* text) {
    return QString::fromUtf8(text);
}

class QtHostWindowTest : public qthosttest::QtHostTest {
  protected:
    QtHostWindowTest() {
        form.setRect({1500, 750, 4500, 3000});
        platform::MenuItem& file = form.addMenu("mnuFile", "&File");
        file.add("mnuOpen", "&Open");
        file.addSeparator();
        file.add("mnuTick", "Online Help").setCheckable(true);
        file.add("mnuMore", "More").add("mnuDeep", "Deep");
        form.addMenu("mnuExit", "E&xit");
    }

    QAction* action(const char* name) { return window(form)->findChild<QAction*>(q(name)); }

    platform::Form form{desktop, "menus"};
};

struct MenuState {
    const char* caption;
    // An item that cannot be chosen shows its caption without an access key.
    const char* shown;
    bool enabled;
    bool visible;
    bool checkable;
    bool checked;
};

TEST_F(QtHostWindowTest, MenusShowEveryStateOfTheModelBeforeAndAfterTheFormIsShown) {
    const char* names[] = {"mnuFile", "mnuOpen", "mnuTick", "mnuMore", "mnuDeep", "mnuExit"};
    // Phase 0 is set before the form is first shown, phase 1 after.
    const MenuState states[2][6] = {
        {{"&Files", "&Files", true, true, false, false},
         {"&Open...", "Open...", false, true, false, false},
         {"Online Help", "Online Help", true, true, true, true},
         {"More", "More", true, true, false, false},
         {"Deep", "Deep", true, false, false, false},
         {"E&xit", "Exit", true, false, false, false}},
        {{"F&ile && more", "File && more", false, true, false, false},
         {"Open", "Open", true, true, false, false},
         {"Help", "Help", true, true, false, false},
         {"Much more", "Much more", true, false, false, false},
         {"Deeper", "Deeper", false, true, true, false},
         {"E&xit", "E&xit", true, true, true, true}},
    };
    for (int phase = 0; phase < 2; ++phase) {
        for (int i = 0; i < 6; ++i) {
            platform::MenuItem& item = form.menu(names[i]);
            const MenuState& s = states[phase][i];
            item.setCaption(s.caption);
            item.setEnabled(s.enabled);
            item.setVisible(s.visible);
            item.setCheckable(s.checkable);
            item.setChecked(s.checked);
        }
        if (phase == 0)
            form.show();
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(names[i]) + " phase " + std::to_string(phase));
            QAction* shown = action(names[i]);
            ASSERT_NE(shown, nullptr);
            const MenuState& s = states[phase][i];
            EXPECT_EQ(shown->text(), q(s.shown));
            // Qt disables what it hides.
            EXPECT_EQ(shown->isEnabled(), s.enabled && s.visible);
            EXPECT_EQ(shown->isVisible(), s.visible);
            EXPECT_EQ(shown->isCheckable(), s.checkable);
            EXPECT_EQ(shown->isChecked(), s.checked);
        }
    }
    // Menus within menus are submenus.
    ASSERT_NE(action("mnuMore")->menu(), nullptr);
    EXPECT_EQ(action("mnuMore")->menu()->actions().value(0), action("mnuDeep"));
    EXPECT_TRUE(action("mnuFile")->menu()->actions().value(1)->isSeparator());
}

// Qt ticks a checkable item as it is picked; the model owns the tick, and the command sets it if
// it means to.
TEST_F(QtHostWindowTest, PickingACheckableItemLeavesItsTickToTheModel) {
    platform::MenuItem& tick = form.menu("mnuTick");
    int picks = 0;
    bool toggles = false;
    tick.onClick.connect([&] {
        ++picks;
        if (toggles)
            tick.setChecked(!tick.checked());
    });
    int exits = 0;
    form.menu("mnuExit").onClick.connect([&] { ++exits; });
    form.show();

    action("mnuTick")->trigger();
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(tick.checked());
    EXPECT_FALSE(action("mnuTick")->isChecked());

    toggles = true;
    action("mnuTick")->trigger();
    EXPECT_TRUE(tick.checked());
    EXPECT_TRUE(action("mnuTick")->isChecked());
    action("mnuTick")->trigger();
    EXPECT_FALSE(tick.checked());
    EXPECT_FALSE(action("mnuTick")->isChecked());

    // A disabled item runs nothing; a command on the menu bar itself runs its own.
    tick.setEnabled(false);
    action("mnuTick")->trigger();
    EXPECT_EQ(picks, 3);
    action("mnuExit")->trigger();
    EXPECT_EQ(exits, 1);
}

// Two commands on the menu bar share an access key, and one of them can be neither seen nor
// chosen: the key opens the other one every time.
TEST_F(QtHostWindowTest, AnItemThatCannotBeChosenTakesNoAccessKey) {
    platform::Form bar{desktop, "bar"};
    bar.setRect({1500, 750, 4500, 3000});
    platform::MenuItem& loop = bar.addMenu("loopits", "&Loop");
    platform::MenuItem& hidden = bar.addMenu("autoloop", "Auto &Loop");
    hidden.setVisible(false);
    hidden.setEnabled(false);
    int loops = 0;
    loop.onClick.connect([&] { ++loops; });
    showActive(bar);
    for (int press = 1; press <= 3; ++press) {
        QTest::keyClick(window(bar), Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(loops, press);
    }
    // Shown and enabled again, it takes its key back and the key is shared once more.
    hidden.setVisible(true);
    hidden.setEnabled(true);
    EXPECT_EQ(window(bar)->findChild<QAction*>(QStringLiteral("autoloop"))->text(),
              QStringLiteral("Auto &Loop"));
}

TEST_F(QtHostWindowTest, StyleChangesAfterTheFormIsShownReachTheWindowAndKeepItUp) {
    form.setBorderStyle(BorderStyle::Sizable);
    form.show();
    QWidget* top = window(form);
    QWidget* client = top->findChild<QWidget*>(QStringLiteral("menus.client"));
    ASSERT_NE(client, nullptr);
    const auto has = [&](Qt::WindowType flag) { return top->windowFlags().testFlag(flag); };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> seen;
    };
    const Case cases[] = {
        {"no border", [&] { form.setBorderStyle(BorderStyle::None); },
         [&] { EXPECT_TRUE(has(Qt::FramelessWindowHint)); }},
        {"fixed single border", [&] { form.setBorderStyle(BorderStyle::FixedSingle); },
         [&] {
             EXPECT_FALSE(has(Qt::FramelessWindowHint));
             EXPECT_TRUE(has(Qt::WindowTitleHint));
             EXPECT_EQ(client->minimumSize(), QSize(300, 200));
             EXPECT_EQ(client->maximumSize(), QSize(300, 200));
             // The window itself: a manager offers no resize and no maximise for it.
             EXPECT_EQ(top->minimumSize(), top->maximumSize());
         }},
        {"fixed dialog border", [&] { form.setBorderStyle(BorderStyle::FixedDialog); },
         [&] {
             EXPECT_EQ(top->windowType(), Qt::Dialog);
             EXPECT_EQ(top->minimumSize(), top->maximumSize());
         }},
        // Sizable again: the fixed size goes with the fixed border.
        {"sizable border", [&] { form.setBorderStyle(BorderStyle::Sizable); },
         [&] {
             EXPECT_EQ(client->minimumSize(), QSize(0, 0));
             EXPECT_EQ(client->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
             EXPECT_EQ(top->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
             EXPECT_EQ(top->windowType(), Qt::Window);
         }},
        {"no maximise button", [&] { form.setMaxButton(false); },
         [&] {
             EXPECT_FALSE(has(Qt::WindowMaximizeButtonHint));
             EXPECT_TRUE(has(Qt::WindowMinimizeButtonHint));
             EXPECT_TRUE(has(Qt::WindowCloseButtonHint));
         }},
        {"no minimise button", [&] { form.setMinButton(false); },
         [&] {
             EXPECT_FALSE(has(Qt::WindowMinimizeButtonHint));
             EXPECT_TRUE(has(Qt::WindowCloseButtonHint));
         }},
        {"buttons back",
         [&] {
             form.setMinButton(true);
             form.setMaxButton(true);
         },
         [&] {
             EXPECT_TRUE(has(Qt::WindowMinimizeButtonHint));
             EXPECT_TRUE(has(Qt::WindowMaximizeButtonHint));
         }},
        {"no control box", [&] { form.setControlBox(false); },
         [&] {
             EXPECT_FALSE(has(Qt::WindowCloseButtonHint));
             EXPECT_FALSE(has(Qt::WindowSystemMenuHint));
             EXPECT_FALSE(has(Qt::WindowMinimizeButtonHint));
             EXPECT_FALSE(has(Qt::WindowMaximizeButtonHint));
         }},
        {"no task bar entry", [&] { form.setShowInTaskbar(false); },
         [&] { EXPECT_EQ(top->windowType(), Qt::Tool); }},
        {"task bar entry", [&] { form.setShowInTaskbar(true); },
         [&] { EXPECT_EQ(top->windowType(), Qt::Window); }},
        {"topmost", [&] { form.setTopmost(true); },
         [&] { EXPECT_TRUE(has(Qt::WindowStaysOnTopHint)); }},
        {"not topmost", [&] { form.setTopmost(false); },
         [&] { EXPECT_FALSE(has(Qt::WindowStaysOnTopHint)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        c.seen();
        // New window flags hide a window: it comes back as the model has it.
        EXPECT_TRUE(top->isVisible());
    }
    form.hide();
    form.setTopmost(true);
    EXPECT_FALSE(top->isVisible());
}

TEST_F(QtHostWindowTest, TheFormsPropertiesShowBeforeAndAfterItIsShown) {
    const auto picture = platform::makePicture(2, 1, {0xffff0000u, 0xff0000ffu}, 15);
    form.setCaption("Before");
    form.setBackColor(common::kWhite);
    form.setPicture(picture);
    form.show();
    QWidget* top = window(form);
    QWidget* client = top->findChild<QWidget*>(QStringLiteral("menus.client"));
    const auto pixel = [&](int x, int y) { return client->grab().toImage().pixelColor(x, y); };
    EXPECT_EQ(top->windowTitle(), QStringLiteral("Before"));
    EXPECT_EQ(pixel(1, 0), Qt::blue);
    EXPECT_EQ(pixel(5, 5), Qt::white);
    EXPECT_EQ(client->size(), QSize(300, 200));

    form.setCaption("After");
    form.setBackColor(common::kBlack);
    form.setPicture(nullptr);
    form.setRect({750, 1500, 3000, 1500});
    EXPECT_EQ(top->windowTitle(), QStringLiteral("After"));
    EXPECT_EQ(pixel(0, 0), Qt::black);
    EXPECT_TRUE(QTest::qWaitFor([&] { return client->size() == QSize(200, 100); }));

    form.setWindowState(platform::WindowState::Minimized);
    EXPECT_TRUE(top->isMinimized());
    form.setWindowState(platform::WindowState::Normal);
    EXPECT_FALSE(top->isMinimized());
    EXPECT_TRUE(top->isVisible());
}

// The capture program's Help ▸ Online Help on the real menu bar: a tick the user sees, and its
// empty place once the flag is off.
class CaptureMenuTest : public qthosttest::QtHostTest {};

TEST_F(CaptureMenuTest, TheCaptureProgramsOnlineHelpShowsItsTick) {
    capture::MainWindow main(desktop);
    main.show();
    auto* item = window(main)->findChild<QAction*>(QStringLiteral("OnlineHelp"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    main.onlineHelpItem().setChecked(false);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
}

}  // namespace

namespace {

// The user's size and place outlive hiding the window; the program's own move still counts.
TEST_F(QtHostWindowTest, AWindowShownAgainKeepsWhereTheUserPutIt) {
    form.setRect({1500, 1500, 4500, 3000});
    form.show();
    QWidget* top = window(form);
    top->setGeometry(QRect(QPoint(200, 150), top->size() + QSize(40, 30)));
    const QRect userPlace = top->geometry();
    form.hide();
    form.show();
    EXPECT_EQ(top->geometry(), userPlace);
    form.move(3000, 3000);
    EXPECT_EQ(top->pos(), QPoint(200, 200));
}

}  // namespace
