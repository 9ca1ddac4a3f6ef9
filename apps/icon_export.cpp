// Draws the programs' icons into a hicolor icon theme tree for the desktop's menus:
// icon_export <folder> writes <folder>/<size>x<size>/apps/{grabbit,lumora}.png at every size, and
// the scalable pictures as <folder>/scalable/apps/{grabbit,lumora}.svg.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>

#include "apps/icons/program_icons.h"

namespace {

bool writeFile(const QString& folder, const QString& name, const QByteArray& content) {
    QFile file(folder + QLatin1Char('/') + name);
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

bool exportIcon(const QString& root, const QString& name) {
    const QByteArray scalable = apps::scalableIcon(name);
    bool written = !scalable.isEmpty() && writeFile(root + QStringLiteral("/scalable/apps"),
                                                    name + QStringLiteral(".svg"), scalable);
    for (const int size : apps::kIconSizes) {
        const QString folder = root + QStringLiteral("/%1x%1/apps").arg(size);
        const QImage icon = apps::drawnIcon(name, size);
        written = written && !icon.isNull() && QDir().mkpath(folder) &&
                  icon.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    if (!written)
        std::fprintf(stderr, "icon_export: cannot write the icons of %s\n", qPrintable(name));
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_export <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const bool written =
        exportIcon(root, QStringLiteral("grabbit")) && exportIcon(root, QStringLiteral("lumora"));
    return written ? 0 : 1;
}
