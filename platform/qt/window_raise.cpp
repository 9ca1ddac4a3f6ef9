#include "platform/qt/window_raise.h"

#include <QApplication>
#include <QWidget>

#include "platform/x11/x11_windows.h"

namespace qtdesk {

namespace {

QWidget* windowToRaise(const QString& objectName) {
    if (QWidget* box = QApplication::activeModalWidget())
        return box;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName && window->isVisible())
            return window;
    }
    return nullptr;
}

}  // namespace

void raiseWindow(const QString& objectName) {
    QWidget* window = windowToRaise(objectName);
    if (!window)
        return;
    // Qt's own activation carries the time of the program's last input, older than the other
    // program's focus: the X server would refuse it. The window manager restores a minimised
    // window it is asked to activate.
    X11Session().activate(window->winId());
}

}  // namespace qtdesk
