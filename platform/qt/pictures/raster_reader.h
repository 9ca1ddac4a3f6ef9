#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>
#include <vector>

namespace qtdesk {

bool looksLikeBmp(const QByteArray& bytes);
bool looksLikeIco(const QByteArray& bytes);

// Both give the pixels in the format Qt decoded them to, or nothing for a damaged file or one
// above kMaxPicturePixels.
std::optional<QImage> readBmp(const QByteArray& bytes);
// The entry a viewer shows whole: the largest, and of those the deepest; past a damaged entry,
// the next one in that order.
std::optional<QImage> readIco(const QByteArray& bytes);

// An icon's entries that keep to the pixel limits, by their images' own sizes, in the order
// readIco tries them; empty for a damaged directory.
struct IconEntry {
    int index = -1;
    qint64 width = 0;
    qint64 height = 0;
    int depth = 0;
    qint64 pixels() const { return width * height; }
};
std::vector<IconEntry> iconEntries(const QByteArray& bytes);
std::optional<QImage> readIcoEntry(const QByteArray& bytes, int index);

}  // namespace qtdesk
