#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace qtdesk {

bool looksLikeBmp(const QByteArray& bytes);
bool looksLikeIco(const QByteArray& bytes);

// Both give the pixels in the format Qt decoded them to, or nothing for a damaged file or one
// above kMaxPicturePixels.
std::optional<QImage> readBmp(const QByteArray& bytes);
// The entry a viewer shows: the largest, and of those the deepest; past a damaged entry, the next
// one in that order.
std::optional<QImage> readIco(const QByteArray& bytes);

}  // namespace qtdesk
