#include <QApplication>

#include "platform/qt/qt_desktop.h"
#include "viewer/viewer_program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumora"));
    qtdesk::QtDesktop desktop(app);
    viewer::ViewerProgram program(desktop);
    program.start();
    return desktop.exec();
}
