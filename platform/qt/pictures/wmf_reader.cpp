#include "platform/qt/pictures/wmf_reader.h"

#include <QPainter>
#include <cmath>

#include "platform/qt/pictures/picture_limits.h"
#include "platform/qt/pictures/wmf_header.h"
#include "platform/qt/pictures/wmf_player.h"

namespace qtdesk {
namespace {

// Qt's raster engine works in 16.16 fixed point; no side goes beyond what it handles.
constexpr double kMaxRenderSide = 16384;

QSize renderSize(double width, double height) {
    constexpr double maxPixels = kMaxMetafileRenderPixels;
    double scale = 1;
    if (width * height > maxPixels) {
        scale = std::sqrt(maxPixels / (width * height));
    }
    scale = std::min({scale, kMaxRenderSide / width, kMaxRenderSide / height});
    return QSize(std::max(1, static_cast<int>(width * scale)),
                 std::max(1, static_cast<int>(height * scale)));
}

}  // namespace

bool looksLikeWmf(const QByteArray& bytes) {
    return hasWmfSignature(bytes);
}

std::optional<LoadedPicture> readWmf(const QByteArray& bytes, double twipsPerPixelX,
                                     double twipsPerPixelY, const ShownSize& shown) {
    const std::optional<WmfFile> file = parseWmf(bytes);
    if (!file || !(twipsPerPixelX > 0) || !(twipsPerPixelY > 0)) {
        return std::nullopt;
    }
    // Vector art is drawn as large as it is shown, larger than its natural size too.
    const QSize target = shown ? shown(file->widthTwips, file->heightTwips) : QSize();
    const QSize size =
        target.isEmpty() ? renderSize(std::max(1.0, std::round(file->widthTwips / twipsPerPixelX)),
                                      std::max(1.0, std::round(file->heightTwips / twipsPerPixelY)))
                         : renderSize(target.width(), target.height());
    // Transparent, so that the picture shows on whatever background the viewer or form has, as a
    // metafile drawn on a window does.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return std::nullopt;
    }
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // Shapes stay aliased, as GDI draws them; Qt's antialiasing rasterizer also works through
        // a path's whole extent, so one very wide pen far off the picture took it minutes.
        WmfPlayer player(painter, file->frame, size);
        for (const WmfRecord& record : file->records) {
            if (!player.play(record) || player.overBudget()) {
                return std::nullopt;
            }
        }
    }
    return LoadedPicture{image.convertToFormat(QImage::Format_ARGB32), file->widthTwips,
                         file->heightTwips};
}

}  // namespace qtdesk
