/*
 * Walks the chunks of a PNG held in memory and builds chunks of the same form. Reading goes from
 * the signature to the IEND chunk, checks each chunk's length and checksum before using its data,
 * and gathers the header, the joined IDAT data and whether a tRNS chunk came; the pixels stay
 * compressed. Writing puts type and data in place first, then a closing step fills in the length
 * and adds the checksum.
 */
#include "platform/qt/png/png_chunks.h"

#include <libdeflate.h>

#include <QtEndian>
#include <cstring>

namespace qtdesk::png {

namespace {

// Four bytes each for length, type and checksum: what a chunk takes even without data.
constexpr qsizetype kChunkFrame = 12;
constexpr qsizetype kHeaderLength = 13;

std::uint32_t chunkCrc(const char* typeAndData, qsizetype size) {
    return libdeflate_crc32(0, typeAndData, static_cast<std::size_t>(size));
}

bool soundHeader(const Header& h) {
    const bool depthFits = [&] {
        // Palette indices (3) stop at 8 bits, grey (0) also allows 16, and the types with several
        // channels take 8 or 16.
        switch (h.colourType) {
            case 0:
                return h.bitDepth == 1 || h.bitDepth == 2 || h.bitDepth == 4 || h.bitDepth == 8 ||
                       h.bitDepth == 16;
            case 3:
                return h.bitDepth == 1 || h.bitDepth == 2 || h.bitDepth == 4 || h.bitDepth == 8;
            case 2:
            case 4:
            case 6:
                return h.bitDepth == 8 || h.bitDepth == 16;
            default:
                return false;
        }
    }();
    constexpr std::uint32_t kLargestSide = 0x7fffffff;
    return depthFits && h.width > 0 && h.height > 0 && h.width <= kLargestSide &&
           h.height <= kLargestSide && (h.interlace == 0 || h.interlace == 1);
}

}  // namespace

std::optional<Layout> readLayout(QByteArrayView bytes) {
    if (!bytes.startsWith(kSignature))
        return std::nullopt;
    Layout layout;
    bool headerSeen = false;
    qsizetype at = kSignature.size();
    while (bytes.size() - at >= kChunkFrame) {
        const char* chunk = bytes.data() + at;
        const std::uint32_t length = qFromBigEndian<quint32>(chunk);
        // The loop condition keeps this difference from being negative, so the cast is sound: with
        // 20 bytes left, a length of 8 passes and 9 fails. The checksum behind the data can be
        // read only after this.
        if (length > static_cast<std::uint64_t>(bytes.size() - at - kChunkFrame))
            return std::nullopt;
        const auto size = static_cast<qsizetype>(length);
        const QByteArrayView type(chunk + 4, 4);
        const char* data = chunk + 8;
        if (qFromBigEndian<quint32>(data + size) != chunkCrc(chunk + 4, size + 4))
            return std::nullopt;
        at += size + kChunkFrame;
        if (!headerSeen) {
            if (type != "IHDR" || size != kHeaderLength)
                return std::nullopt;
            Header& h = layout.header;
            h.width = qFromBigEndian<quint32>(data);
            h.height = qFromBigEndian<quint32>(data + 4);
            h.bitDepth = static_cast<unsigned char>(data[8]);
            h.colourType = static_cast<unsigned char>(data[9]);
            // Compression and filter methods 0 are the only ones there are.
            if (data[10] != 0 || data[11] != 0 ||
                !soundHeader({h.width, h.height, h.bitDepth, h.colourType, data[12]}))
                return std::nullopt;
            h.interlace = data[12];
            headerSeen = true;
        } else if (type == "IHDR") {
            return std::nullopt;
        } else if (type == "IDAT") {
            layout.pixels.append(data, size);
        } else if (type == "IEND") {
            if (layout.pixels.isEmpty())
                return std::nullopt;
            return layout;
        } else if (type == "tRNS") {
            layout.transparency = true;
        }
    }
    return std::nullopt;
}

void appendChunk(QByteArray& out, QByteArrayView type, QByteArrayView data) {
    const qsizetype start = out.size();
    out.resize(start + 8);
    out.append(data.data(), data.size());
    // Copied after the append, since growing the array may move its storage.
    std::memcpy(out.data() + start + 4, type.data(), 4);
    closeChunk(out, start);
}

void closeChunk(QByteArray& out, qsizetype start) {
    // With `start` 0 and 21 bytes in place, the data is 13 bytes and the checksum covers 17: the
    // type is included, the length is not.
    const qsizetype dataSize = out.size() - start - 8;
    qToBigEndian<quint32>(static_cast<quint32>(dataSize), out.data() + start);
    char crc[4];
    qToBigEndian<quint32>(chunkCrc(out.constData() + start + 4, dataSize + 4), crc);
    out.append(crc, 4);
}

}  // namespace qtdesk::png
