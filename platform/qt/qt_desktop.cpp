#include "platform/qt/qt_desktop.h"

#include <QApplication>

namespace qtdesk {

QtDesktop::QtDesktop(QApplication& app) : windows(app, screen), app_(app) {}

int QtDesktop::exec() {
    // A program that ended before the loop began (a second instance, a failed start) has
    // nothing to run.
    if (session.ending())
        return 0;
    return app_.exec();
}

}  // namespace qtdesk
