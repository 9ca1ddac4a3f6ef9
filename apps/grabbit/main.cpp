#include <QApplication>
#include <QImageReader>

#include "apps/icons/program_icons.h"
#include "capture/capture_program.h"
#include "capture/image_output.h"
#include "common/identity.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/program_arguments.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/window_raise.h"
#include "platform/x11/print_key_grabber.h"

namespace {

qtdesk::ProgramInfo grabbitInfo() {
    const common::AppIdentity identity = common::identityFor(common::kCaptureProduct).value();
    return {QStringLiteral("grabbit"), qtdesk::versionNumber(identity.versionText),
            QStringLiteral("Captures every change of the clipboard: copied text into a text "
                           "file, pictures into a BMP series, onto a printer or into a paint "
                           "program."),
            true, false};
}

}  // namespace

int main(int argc, char** argv) {
    const qtdesk::ProgramInfo info = grabbitInfo();
    const qtdesk::ProgramCommand command =
        qtdesk::readArguments(info, qtdesk::argumentList(argc, argv));
    if (command.kind != qtdesk::ProgramCommand::Kind::Run) {
        // No display: the command line works from any session, X11 or Wayland.
        QCoreApplication core(argc, argv);
        return qtdesk::carryOut(info, command);
    }
    qtdesk::preferX11();
    QApplication app(argc, argv);
    qtdesk::presentAs(info.name, apps::windowIcon(info.name));
    // Qt refuses to decode images above 128 MB, a clipboard picture of 6000 x 6000 among them.
    // Room for twice the capture's own limit of 32-bit pixels: a picture a little too large is
    // still read, so the capture can tell the user its size.
    constexpr int kMegabyte = 1 << 20;
    QImageReader::setAllocationLimit(
        static_cast<int>(2 * capture::kLargestCapturePixels * 4 / kMegabyte));
    qtdesk::QtDesktop desktop(app);
    capture::CaptureProgram program(desktop);
    const auto copyScreen = [&desktop](bool activeWindow) {
        desktop.clipboard.copyScreen(activeWindow);
    };
    // `grabbit --print` and `--alt-print` act as the keys do; a second grabbit raises this one.
    desktop.session.setRequestHandler([&](qtdesk::RemoteRequest request) {
        switch (request) {
            case qtdesk::RemoteRequest::Print:
                copyScreen(false);
                break;
            case qtdesk::RemoteRequest::AltPrint:
                copyScreen(true);
                break;
            case qtdesk::RemoteRequest::Raise:
                qtdesk::raiseWindow(QString::fromStdString(program.mainWindow().name()));
                break;
        }
    });
    // Linux puts nothing on the clipboard for PrtSc: the capture program does it itself, from
    // before its window shows. An instance that finds another running ends before any press.
    qtdesk::PrintKeyGrabber printKeys(copyScreen);
    if (!program.start())
        return 0;
    if (!printKeys.grabbed())
        program.optionsPanel().reportPrintKeyHeld();
    return desktop.exec();
}
