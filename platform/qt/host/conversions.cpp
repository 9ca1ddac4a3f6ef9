#include "platform/qt/host/conversions.h"

namespace qtdesk {

QImage toImage(const platform::Picture& picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return {};
    // The image reads the picture's own pixels, which never change, and keeps the picture alive
    // as long as it does: a full-screen picture is not copied every time a widget shows it.
    auto* keep = new platform::Picture(picture);
    return QImage(
        reinterpret_cast<const uchar*>(picture->pixels.data()), picture->width, picture->height,
        static_cast<qsizetype>(picture->width) * static_cast<qsizetype>(sizeof(std::uint32_t)),
        QImage::Format_ARGB32, [](void* held) { delete static_cast<platform::Picture*>(held); },
        keep);
}

platform::Picture toPicture(const QImage& source, double twipsPerPixelX, double twipsPerPixelY) {
    return toSizedPicture(source, source.width() * twipsPerPixelX,
                          source.height() * twipsPerPixelY);
}

platform::Picture toSizedPicture(const QImage& source, double widthTwips, double heightTwips) {
    if (source.isNull())
        return nullptr;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    auto data = std::make_shared<platform::PictureData>();
    data->width = image.width();
    data->height = image.height();
    // Rows appended to reserved room: a picture of a screen is megabytes, not worth zeroing first.
    data->pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        data->pixels.insert(data->pixels.end(), row, row + image.width());
    }
    data->widthTwips = widthTwips;
    data->heightTwips = heightTwips;
    return data;
}

}  // namespace qtdesk
