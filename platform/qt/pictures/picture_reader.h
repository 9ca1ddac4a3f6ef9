#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/qt/pictures/loaded_picture.h"

namespace qtdesk {

// Reads a .bmp, .ico or .wmf file (decided by content, not by extension); nothing when it is no
// readable picture. The twips per pixel are those of the screen the picture is shown on.
std::optional<LoadedPicture> readPictureFile(const QString& path, double twipsPerPixelX,
                                             double twipsPerPixelY);
std::optional<LoadedPicture> readPictureData(const QByteArray& bytes, double twipsPerPixelX,
                                             double twipsPerPixelY);

}  // namespace qtdesk
