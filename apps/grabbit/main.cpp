#include <QApplication>
#include <QImageReader>

#include "capture/capture_program.h"
#include "capture/image_output.h"
#include "capture/program_icon.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/qt_desktop.h"
#include "platform/x11/print_key_grabber.h"

int main(int argc, char** argv) {
    qtdesk::useOneMemoryArena();
    qtdesk::preferX11();
    QApplication app(argc, argv);
    qtdesk::presentAs(QStringLiteral("grabbit"), capture::programIcon());
    // Qt refuses to decode images above 128 MB, a clipboard picture of 6000 x 6000 among them.
    // Room for twice the capture's own limit of 32-bit pixels: a picture a little too large is
    // still read, so the capture can tell the user its size.
    constexpr int kMegabyte = 1 << 20;
    QImageReader::setAllocationLimit(
        static_cast<int>(2 * capture::kLargestCapturePixels * 4 / kMegabyte));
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
