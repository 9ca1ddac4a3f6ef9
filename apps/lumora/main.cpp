#include <QApplication>

#include "apps/icons/program_icons.h"
#include "common/identity.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/program_arguments.h"
#include "platform/qt/qt_desktop.h"
#include "viewer/viewer_program.h"

namespace {

qtdesk::ProgramInfo lumoraInfo() {
    const common::AppIdentity identity = common::identityFor(common::kViewerProduct).value();
    return {QStringLiteral("lumora"), qtdesk::versionNumber(identity.versionText),
            QStringLiteral("Browses a folder of BMP, WMF and ICO pictures in thumbnails and "
                           "shows them full screen."),
            false, true};
}

}  // namespace

int main(int argc, char** argv) {
    const qtdesk::ProgramInfo info = lumoraInfo();
    const qtdesk::ProgramCommand command =
        qtdesk::readArguments(info, qtdesk::argumentList(argc, argv));
    if (command.kind != qtdesk::ProgramCommand::Kind::Run) {
        QCoreApplication core(argc, argv);
        return qtdesk::carryOut(info, command);
    }
    qtdesk::preferX11();
    QApplication app(argc, argv);
    qtdesk::presentAs(info.name, apps::windowIcon(info.name));
    qtdesk::QtDesktop desktop(app);
    viewer::ViewerProgram program(desktop);
    program.start(command.path.toStdString());
    return desktop.exec();
}
