#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cmath>
#include <string>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace qtdesk {

inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string ss(const QString& text) {
    return text.toStdString();
}

// Twips to whole pixels, as every window and control is placed: each value rounded on its own.
inline int toPixels(double twips, double twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

inline QColor toQColor(const platform::Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The model's pictures and Qt's images share one pixel layout (0xAARRGGBB rows from the top).
QImage toImage(const platform::Picture& picture);
platform::Picture toPicture(const QImage& image, double twipsPerPixelX, double twipsPerPixelY);
// A picture whose natural size is not its pixel count, as a metafile's.
platform::Picture toSizedPicture(const QImage& image, double widthTwips, double heightTwips);

}  // namespace qtdesk
