/*
 * Reads the header of a device-independent bitmap and decodes packed bitmaps through Qt. dibSize
 * turns the header into a size, the offset of the pixel bits and the bytes they need;
 * decodePackedDib holds these against the limits and the data at hand before Qt sees anything. The
 * decoded image then goes through widenShortChannels, which goes back to the same header for the
 * channel masks. Offsets here count from the start of the DIB header, not of a file.
 */
#include "platform/qt/pictures/dib_image.h"

#include <QtEndian>
#include <array>
#include <bit>

#include "platform/qt/pictures/picture_limits.h"

namespace qtdesk {
namespace {

constexpr qsizetype kCoreHeaderSize = 12;
constexpr qsizetype kInfoHeaderSize = 40;
constexpr qsizetype kFileHeaderSize = 14;
constexpr std::uint32_t kBitfields = 3;
constexpr std::uint32_t kRgb = 0;
constexpr qint64 kMaxEmbeddedSide = 32767;

// Rows are padded to a multiple of four bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32
// = 8 words, so 32 bytes.
qint64 rowBytes(qint64 width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

using ChannelMasks = std::array<quint32, 3>;

// An empty result means there is nothing to widen, as for palette, 24-bit and plain 32-bit
// bitmaps.
std::optional<ChannelMasks> channelMasks(const ByteView& dib) {
    const quint16 bits = dib.u16(14);
    const quint32 compression = dib.u32(16);
    if (dib.u32(0) < kInfoHeaderSize || (bits != 16 && bits != 32)) {
        return std::nullopt;
    }
    if (compression == kRgb && bits == 16) {
        return ChannelMasks{0x7C00, 0x03E0, 0x001F};
    }
    // Masks follow an info header and sit at the same place inside the later headers.
    if (compression == kBitfields && dib.has(kInfoHeaderSize, 12)) {
        return ChannelMasks{dib.u32(40), dib.u32(44), dib.u32(48)};
    }
    return std::nullopt;
}

// Builds a lookup from the 8-bit value Qt made of a channel to the full-range one. A mask of 0 or
// of 8 and more bits gives a table that changes nothing.
std::array<uchar, 256> widening(quint32 mask) {
    std::array<uchar, 256> table{};
    const int bits = std::popcount(mask);
    for (int value = 0; value < 256; ++value) {
        if (bits == 0 || bits >= 8) {
            table[static_cast<std::size_t>(value)] = static_cast<uchar>(value);
        } else {
            // The shift recovers the stored level, and adding top / 2 rounds the division. With 5
            // bits, 248 gives level 31 and (31 * 255 + 15) / 31 = 255; 128 gives level 16 and so
            // 132.
            const int level = value >> (8 - bits);
            const int top = (1 << bits) - 1;
            table[static_cast<std::size_t>(value)] =
                static_cast<uchar>((level * 255 + top / 2) / top);
        }
    }
    return table;
}

}  // namespace

void widenShortChannels(QImage& image, const ByteView& dib) {
    const std::optional<ChannelMasks> masks = channelMasks(dib);
    if (!masks) {
        return;
    }
    const std::array<uchar, 256> red = widening((*masks)[0]);
    const std::array<uchar, 256> green = widening((*masks)[1]);
    const std::array<uchar, 256> blue = widening((*masks)[2]);
    // The loop below reads each scan line as 32-bit QRgb values, so the image must have that
    // layout first.
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qRgba(red[static_cast<std::size_t>(qRed(pixel))],
                            green[static_cast<std::size_t>(qGreen(pixel))],
                            blue[static_cast<std::size_t>(qBlue(pixel))], qAlpha(pixel));
        }
    }
}

std::optional<DibSize> dibSize(const ByteView& dib) {
    const qsizetype headerSize = dib.u32(0);
    DibSize size;
    int bits = 0;
    qsizetype colours = 0;
    if (headerSize == kCoreHeaderSize && dib.has(0, kCoreHeaderSize)) {
        size.width = dib.u16(4);
        size.height = dib.u16(6);
        bits = dib.u16(10);
        // The old header's palette has three bytes per colour, where later ones have four: 8 bits
        // give 12 + 256 * 3 = 780.
        size.bitsOffset = kCoreHeaderSize + (bits <= 8 ? (qsizetype{1} << bits) * 3 : 0);
        size.bitsBytes = rowBytes(size.width, bits) * size.height;
        return size.width > 0 && size.height > 0 ? std::optional(size) : std::nullopt;
    }
    if (headerSize < kInfoHeaderSize || !dib.has(0, kInfoHeaderSize)) {
        return std::nullopt;
    }
    size.width = dib.s32(4);
    size.height = dib.s32(8);
    if (size.height < 0) {
        size.height = -size.height;
        size.topDown = true;
    }
    bits = dib.u16(14);
    colours = dib.u32(32);
    if (colours == 0 && bits <= 8) {
        colours = qsizetype{1} << bits;
    }
    if (colours > 256 * 256) {
        return std::nullopt;
    }
    // An info header is followed by its three masks; later headers hold them inside.
    const qsizetype masks = headerSize == kInfoHeaderSize && dib.u32(16) == kBitfields ? 12 : 0;
    // An 8-bit bitmap with a full palette has its bits at 40 + 0 + 256 * 4 = 1064, a 16-bit one
    // with masks and no palette at 40 + 12 = 52.
    size.bitsOffset = headerSize + masks + colours * 4;
    if (size.width <= 0 || size.height <= 0 || bits > 32) {
        return std::nullopt;
    }
    const quint32 compression = dib.u32(16);
    // Past the pixel limit the picture is refused anyway, and the product could overflow.
    if ((compression == kRgb || compression == kBitfields) && size.pixels() <= kMaxPicturePixels) {
        size.bitsBytes = rowBytes(size.width, bits) * size.height;
    }
    return size;
}

// With bitsBytes at 0, as for run-length encoding, any count that is not negative passes.
bool holdsItsBits(const DibSize& size, qsizetype bytesAfterTable) {
    return bytesAfterTable >= size.bitsBytes;
}

std::optional<QImage> decodePackedDib(const ByteView& dib) {
    const std::optional<DibSize> size = dibSize(dib);
    // The check that the data reaches bitsOffset comes before the subtraction, which therefore
    // cannot go below zero.
    if (!size || size->pixels() > kMaxPicturePixels || size->width > kMaxEmbeddedSide ||
        size->height > kMaxEmbeddedSide || !dib.has(0, size->bitsOffset) ||
        !holdsItsBits(*size, dib.size() - size->bitsOffset)) {
        return std::nullopt;
    }
    // Qt reads DIBs only inside a file, so give it the file header that a .bmp would have.
    QByteArray file(kFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    // The file size goes at byte 2 and the offset of the bits at byte 10, both counted from the
    // file's start, hence the added 14. The bytes between them stay 0.
    qToLittleEndian<quint32>(static_cast<quint32>(kFileHeaderSize + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(kFileHeaderSize + size->bitsOffset),
                             file.data() + 10);
    file.append(dib.data(), dib.size());
    QImage image = QImage::fromData(file, "BMP");
    if (image.isNull()) {
        return std::nullopt;
    }
    // Widening comes before premultiplying, which would mix alpha into the levels the tables look
    // up.
    widenShortChannels(image, dib);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace qtdesk
