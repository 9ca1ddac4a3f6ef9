#include "platform/qt/application_setup.h"

#include <malloc.h>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "platform/qt/host/conversions.h"

namespace qtdesk {

void preferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void useOneMemoryArena() {
    mallopt(M_ARENA_MAX, 1);
}

void presentAs(const QString& name, const platform::Picture& icon) {
    QGuiApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(toImage(icon))));
    const QString narrowFace = QStringLiteral("Liberation Sans");
    if (QFontDatabase::hasFamily(narrowFace)) {
        QFont font = QGuiApplication::font();
        font.setFamily(narrowFace);
        QGuiApplication::setFont(font);
    }
}

}  // namespace qtdesk
