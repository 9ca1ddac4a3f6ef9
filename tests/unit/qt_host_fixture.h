#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

#include "platform/form.h"
#include "platform/qt/qt_desktop.h"

// The real desktop on the offscreen platform, a fresh one for each test, and the widgets of its
// forms found by their object names.
namespace qthosttest {

// One application for the whole test program, never destroyed: Qt must not be torn down among
// the other statics at exit.
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "test_qt_host";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A test that records every event of a form gives way to the handlers its case connected.
template <typename Event, typename Handler>
void connectIfFree(Event& event, Handler handler) {
    if (!event)
        event.connect(std::move(handler));
}

class QtHostTest : public ::testing::Test {
  protected:
    QWidget* window(platform::Form& form) { return desktop.windows.widgetOf(form); }

    template <typename Widget = QWidget>
    Widget* widget(platform::Form& form, const QString& name) {
        QWidget* top = window(form);
        return top ? top->findChild<Widget*>(name) : nullptr;
    }

    // Shows the form and waits until its window has the keyboard, as a user's window would.
    void showActive(platform::Form& form) {
        form.show();
        QWidget* top = window(form);
        ASSERT_NE(top, nullptr);
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    }

    // Runs the action on the modal dialog that the next call opens.
    static void onNextDialog(std::function<void(QWidget*)> action) {
        QTimer::singleShot(0, [action] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr) << "no modal dialog came up";
            action(dialog);
        });
    }

    qtdesk::QtDesktop desktop{application()};
};

}  // namespace qthosttest
