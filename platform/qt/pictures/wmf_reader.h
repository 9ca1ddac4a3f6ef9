#pragma once

#include <QByteArray>
#include <optional>

#include "platform/qt/pictures/loaded_picture.h"
#include "platform/qt/pictures/picture_limits.h"

namespace qtdesk {

bool looksLikeWmf(const QByteArray& bytes);

// Plays a placeable or plain Windows metafile onto a transparent ARGB32 image of the size it is
// shown at (its natural pixel size without one), at most kMaxMetafileRenderPixels. Nothing for a
// damaged file or one whose playing would cost more than kMetafileDrawBudget.
std::optional<LoadedPicture> readWmf(const QByteArray& bytes, double twipsPerPixelX,
                                     double twipsPerPixelY, const ShownSize& shown = {});

}  // namespace qtdesk
