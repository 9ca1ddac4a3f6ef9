#include <QApplication>

#include "capture/capture_program.h"
#include "platform/qt/qt_desktop.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("grabbit"));
    qtdesk::QtDesktop desktop(app);
    capture::CaptureProgram program(desktop);
    if (!program.start())
        return 0;
    return desktop.exec();
}
