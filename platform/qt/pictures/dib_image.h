#pragma once

#include <QImage>
#include <optional>

#include "platform/qt/pictures/byte_view.h"

namespace qtdesk {

// What a device-independent bitmap header says about the picture that follows it.
struct DibSize {
    qint64 width = 0;
    qint64 height = 0;         // positive; top-down bitmaps store it negated
    qsizetype bitsOffset = 0;  // from the header's start, past the colour table
    bool topDown = false;
    qint64 bitsBytes = 0;  // what uncompressed bits take; 0 for run-length encoded ones

    qint64 pixels() const { return width * height; }
};

// Nothing when the header is no DIB header or its size is 0 or negative in either direction.
std::optional<DibSize> dibSize(const ByteView& dib);

// Qt scales an n-bit colour channel by 2^(8-n), so the white of a 16-bit bitmap comes out as
// (248, 248, 248); this spreads such channels over the full range, as GDI shows them.
void widenShortChannels(QImage& image, const ByteView& dib);

// Whether the bytes after the colour table hold every row the header promises. Checked before
// decoding, so a short file cannot make the decoder allocate a picture its bytes do not fill.
bool holdsItsBits(const DibSize& size, qsizetype bytesAfterTable);

// Decodes a packed DIB (header, colour table, bits) as metafiles embed them. Each side is at
// most 32767 pixels, as metafile coordinates are, and as far as Qt scales images safely.
std::optional<QImage> decodePackedDib(const ByteView& dib);

}  // namespace qtdesk
