#pragma once

#include <QByteArray>
#include <optional>

#include "platform/qt/pictures/loaded_picture.h"
#include "platform/qt/pictures/picture_limits.h"

namespace qtdesk {

bool looksLikeWmf(const QByteArray& bytes);

// Plays a placeable or plain Windows metafile onto a transparent ARGB32 image of its natural
// pixel size, scaled down to at most maxRenderPixels.
std::optional<LoadedPicture> readWmf(const QByteArray& bytes, double twipsPerPixelX,
                                     double twipsPerPixelY,
                                     qint64 maxRenderPixels = kMaxMetafileRenderPixels);

}  // namespace qtdesk
