#include "platform/qt/host/dialog_placement.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <QWindow>

namespace qtdesk {

namespace {

bool showsOnTop(const QWidget& window) {
    return window.isVisible() && !window.isMinimized() &&
           window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// The window the new one must come above: the modal box that is up, or else the active
// window, or else any shown window that stays on top.
QWidget* topmostWindow(const QWidget& except) {
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (candidate && candidate != &except && showsOnTop(*candidate))
            return candidate;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &except && showsOnTop(*window))
            return window;
    }
    return nullptr;
}

}  // namespace

void placeAboveTopmost(QWidget& dialog) {
    QWidget* topmost = topmostWindow(dialog);
    if (!topmost)
        return;
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The native window must exist to take a transient parent; Qt keeps the link as a weak one,
    // so a parent that closes first leaves nothing dangling.
    dialog.winId();
    topmost->winId();
    dialog.windowHandle()->setTransientParent(topmost->windowHandle());
    if (qobject_cast<QDialog*>(&dialog)) {
        dialog.adjustSize();
        QRect place = dialog.frameGeometry();
        place.moveCenter(topmost->frameGeometry().center());
        dialog.move(place.topLeft());
    }
}

}  // namespace qtdesk
