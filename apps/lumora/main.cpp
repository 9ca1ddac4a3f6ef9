/*
 * Runs the viewer program on a Qt desktop; the X11 preference comes before QApplication, because
 * Qt picks its platform plugin while constructing it.
 */
#include <QApplication>

#include "platform/qt/application_setup.h"
#include "platform/qt/qt_desktop.h"
#include "viewer/viewer_icon.h"
#include "viewer/viewer_program.h"

int main(int argc, char** argv) {
    qtdesk::preferX11();
    QApplication app(argc, argv);
    qtdesk::presentAs(QStringLiteral("lumora"), viewer::viewerIcon());
    qtdesk::QtDesktop desktop(app);
    viewer::ViewerProgram program(desktop);
    program.start();
    return desktop.exec();
}
