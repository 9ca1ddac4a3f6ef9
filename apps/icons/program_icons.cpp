#include "apps/icons/program_icons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace apps {

QByteArray scalableIcon(const QString& program) {
    QFile file(QStringLiteral(":/icons/") + program + QStringLiteral(".svg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage drawnIcon(const QString& program, int size) {
    QSvgRenderer renderer(scalableIcon(program));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

QIcon windowIcon(const QString& program) {
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addPixmap(QPixmap::fromImage(drawnIcon(program, size)));
    return icon;
}

}  // namespace apps
