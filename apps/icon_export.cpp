// Draws the programs' icons into a hicolor icon theme tree for the desktop's menus:
// icon_export <folder> writes <folder>/<size>x<size>/apps/{grabbit,lumora}.png.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "capture/program_icon.h"
#include "platform/qt/host/conversions.h"
#include "viewer/viewer_icon.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool exportIcon(const QString& root, const QString& name, const platform::Picture& icon) {
    const QImage original = qtdesk::toImage(icon);
    for (const int size : kSizes) {
        const QString folder = root + QStringLiteral("/%1x%1/apps").arg(size);
        // The icons are pixel art: enlarged they keep their hard edges, made smaller they blend.
        const Qt::TransformationMode mode =
            size >= original.width() ? Qt::FastTransformation : Qt::SmoothTransformation;
        const QImage scaled = original.scaled(size, size, Qt::IgnoreAspectRatio, mode);
        if (!QDir().mkpath(folder) ||
            !scaled.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "icon_export: cannot write %s\n", qPrintable(folder));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_export <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const bool written = exportIcon(root, QStringLiteral("grabbit"), capture::programIcon()) &&
                         exportIcon(root, QStringLiteral("lumora"), viewer::viewerIcon());
    return written ? 0 : 1;
}
