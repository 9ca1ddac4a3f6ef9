#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

namespace qtdesk::png {

// Undoes the filters of the inflated rows (each `stride` bytes: its filter byte, then pixels of
// 3 or 4 bytes) in place and puts the pixels into the image, which is ARGB32 of their size. A
// large picture is undone in column strips side by side, a thread each. False when a row names a
// filter that does not exist.
bool undoRows(std::uint8_t* rows, std::size_t stride, int bytesPerPixel, QImage& image);

}  // namespace qtdesk::png
