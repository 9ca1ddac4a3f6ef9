#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace qtdesk::png {

inline constexpr QByteArrayView kSignature("\x89PNG\r\n\x1a\n", 8);

// The header of a PNG, as its IHDR chunk gives it.
struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
};

// The chunks of a PNG that decide how its pixels are read.
struct Layout {
    Header header;
    // The compressed pixels: the IDAT chunks' data, joined.
    QByteArray pixels;
    // A tRNS chunk came: one colour, or the palette's entries, stand for transparency.
    bool transparency = false;
};

// The layout of the PNG in those bytes; nothing when they hold no sound PNG (a checksum that
// does not match, a chunk running past the end, no header first, no pixels or no end).
std::optional<Layout> readLayout(QByteArrayView bytes);

// Appends a chunk of that type and data, its length and checksum around it.
void appendChunk(QByteArray& out, QByteArrayView type, QByteArrayView data);
// The same with the data already in place at the end of `out`, behind room left for the length
// and type: `start` is where that room begins.
void closeChunk(QByteArray& out, qsizetype start);

}  // namespace qtdesk::png
