#include <QApplication>

#include "capture/capture_program.h"
#include "capture/program_icon.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/print_key_grabber.h"
#include "platform/qt/qt_desktop.h"

int main(int argc, char** argv) {
    qtdesk::preferX11();
    QApplication app(argc, argv);
    qtdesk::presentAs(QStringLiteral("grabbit"), capture::programIcon());
    qtdesk::QtDesktop desktop(app);
    capture::CaptureProgram program(desktop);
    // Linux puts nothing on the clipboard for PrtSc: the capture program does it itself, from
    // before its window shows. An instance that finds another running ends before any press.
    qtdesk::PrintKeyGrabber printKeys(
        [&desktop](bool activeWindow) { desktop.clipboard.copyScreen(activeWindow); });
    if (!program.start())
        return 0;
    if (!printKeys.grabbed())
        program.optionsPanel().reportPrintKeyHeld();
    return desktop.exec();
}
