#include "platform/qt/pictures/dib_image.h"

#include <QtEndian>

#include "platform/qt/pictures/picture_limits.h"

namespace qtdesk {
namespace {

constexpr qsizetype kCoreHeaderSize = 12;
constexpr qsizetype kInfoHeaderSize = 40;
constexpr qsizetype kFileHeaderSize = 14;
constexpr std::uint32_t kBitfields = 3;

}  // namespace

std::optional<DibSize> dibSize(const ByteView& dib) {
    const qsizetype headerSize = dib.u32(0);
    DibSize size;
    int bits = 0;
    qsizetype colours = 0;
    if (headerSize == kCoreHeaderSize && dib.has(0, kCoreHeaderSize)) {
        size.width = dib.u16(4);
        size.height = dib.u16(6);
        bits = dib.u16(10);
        size.bitsOffset = kCoreHeaderSize + (bits <= 8 ? (qsizetype{1} << bits) * 3 : 0);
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
    size.bitsOffset = headerSize + masks + colours * 4;
    if (size.width <= 0 || size.height <= 0) {
        return std::nullopt;
    }
    return size;
}

std::optional<QImage> decodePackedDib(const ByteView& dib) {
    const std::optional<DibSize> size = dibSize(dib);
    if (!size || size->pixels() > kMaxPicturePixels || !dib.has(0, size->bitsOffset)) {
        return std::nullopt;
    }
    // Qt reads DIBs only inside a file, so give it the file header that a .bmp would have.
    QByteArray file(kFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(kFileHeaderSize + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(kFileHeaderSize + size->bitsOffset),
                             file.data() + 10);
    file.append(dib.data(), dib.size());
    QImage image = QImage::fromData(file, "BMP");
    if (image.isNull()) {
        return std::nullopt;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace qtdesk
