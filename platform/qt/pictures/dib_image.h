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

    qint64 pixels() const { return width * height; }
};

// Nothing when the header is no DIB header or its size is 0 or negative in either direction.
std::optional<DibSize> dibSize(const ByteView& dib);

// Decodes a packed DIB (header, colour table, bits) as metafiles embed them.
std::optional<QImage> decodePackedDib(const ByteView& dib);

}  // namespace qtdesk
