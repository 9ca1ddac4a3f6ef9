/*
 * Turns the bytes of a picture, or a file holding them, into an image with a natural size in
 * twips. The leading bytes choose the reader. Bitmaps and icons get their size here from their
 * pixels and the screen's twips per pixel, while the metafile reader returns a finished picture
 * with its own size.
 */
#include "platform/qt/pictures/picture_reader.h"

#include <QFile>

#include "platform/qt/pictures/picture_limits.h"
#include "platform/qt/pictures/raster_reader.h"
#include "platform/qt/pictures/wmf_reader.h"

namespace qtdesk {
namespace {

std::optional<LoadedPicture> withNaturalSize(std::optional<QImage> image, double twipsPerPixelX,
                                             double twipsPerPixelY) {
    if (!image) {
        return std::nullopt;
    }
    // The size is taken before the image is moved from. At 15 twips per pixel, 100 pixels make
    // 1500 twips.
    const double widthTwips = image->width() * twipsPerPixelX;
    const double heightTwips = image->height() * twipsPerPixelY;
    return LoadedPicture{std::move(*image), widthTwips, heightTwips};
}

}  // namespace

std::optional<LoadedPicture> readPictureData(const QByteArray& bytes, double twipsPerPixelX,
                                             double twipsPerPixelY) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(twipsPerPixelX > 0) || !(twipsPerPixelY > 0)) {
        return std::nullopt;
    }
    if (looksLikeBmp(bytes)) {
        return withNaturalSize(readBmp(bytes), twipsPerPixelX, twipsPerPixelY);
    }
    if (looksLikeIco(bytes)) {
        return withNaturalSize(readIco(bytes), twipsPerPixelX, twipsPerPixelY);
    }
    if (looksLikeWmf(bytes)) {
        return readWmf(bytes, twipsPerPixelX, twipsPerPixelY);
    }
    return std::nullopt;
}

std::optional<LoadedPicture> readPictureFile(const QString& path, double twipsPerPixelX,
                                             double twipsPerPixelY) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFileBytes) {
        return std::nullopt;
    }
    // Read what the size said, so a file growing meanwhile cannot pass the limit.
    const QByteArray bytes = file.read(file.size());
    return readPictureData(bytes, twipsPerPixelX, twipsPerPixelY);
}

}  // namespace qtdesk
