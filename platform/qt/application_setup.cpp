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
    const QString narrowFace = QStringLiteral("Liberation Sans");
    if (QFontDatabase::hasFamily(narrowFace)) {
        QFont font = QGuiApplication::font();
        font.setFamily(narrowFace);
        QGuiApplication::setFont(font);
    }
}

}  // namespace qtdesk
