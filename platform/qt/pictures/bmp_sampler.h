#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>

namespace qtdesk {

// Reads a .bmp file at a size smaller than its own, touching only the rows and pixels it keeps:
// an evenly spaced grid of the picture's pixels, twice the size asked for where the picture has
// them, averaged down to that size. Uncompressed rows are read with a stride; a run-length
// encoded picture is walked once through its runs, so a few bytes that declare a huge picture
// cost their bytes, not their pixels. Nothing for a damaged file or a compression it does not
// know (the whole reader then takes it).
std::optional<QImage> sampleBmp(const QByteArray& bytes, QSize target);
// The part of the picture inside `area` (of its own pixels, top-down), pixel for pixel.
std::optional<QImage> sampleBmpPart(const QByteArray& bytes, QRect area);

}  // namespace qtdesk
