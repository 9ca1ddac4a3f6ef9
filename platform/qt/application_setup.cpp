#include "platform/qt/application_setup.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace qtdesk {

void preferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void presentAs(const QString& name, const QIcon& icon) {
    QGuiApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
    QGuiApplication::setWindowIcon(icon);
    // The menu bars stay in their windows, on every desktop: their top-level items are commands
    // themselves (Loop, Reset, Exit), which a desktop's global menu would show as empty menus,
    // and the forms are laid out below them. Asking the session bus whether a global menu is
    // there would also hold up every start.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    const QString narrowFace = QStringLiteral("Liberation Sans");
    if (QFontDatabase::hasFamily(narrowFace)) {
        QFont font = QGuiApplication::font();
        font.setFamily(narrowFace);
        QGuiApplication::setFont(font);
    }
}

}  // namespace qtdesk
