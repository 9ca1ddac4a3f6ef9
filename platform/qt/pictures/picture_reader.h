#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/qt/pictures/loaded_picture.h"

namespace qtdesk {

// Reads a .bmp, .ico or .wmf file (decided by content, not by extension); nothing when it is no
// readable picture. The twips per pixel are those of the screen the picture is shown on. With a
// shown size, a bitmap is scaled down to it (never up) and a metafile drawn at it.
std::optional<LoadedPicture> readPictureData(const QByteArray& bytes, double twipsPerPixelX,
                                             double twipsPerPixelY, const ShownSize& shown = {});
// The picture at its natural size, of which only the centred part of `part` is kept where it is
// larger: a bitmap is read in that part alone, another picture read whole and cut.
std::optional<LoadedPicture> readPicturePart(const QString& path, double twipsPerPixelX,
                                             double twipsPerPixelY, QSize part);
// Only a regular file is read: a named pipe, a socket or a device is no picture, and is never
// waited for.
std::optional<LoadedPicture> readPictureFile(const QString& path, double twipsPerPixelX,
                                             double twipsPerPixelY, const ShownSize& shown = {});

}  // namespace qtdesk
