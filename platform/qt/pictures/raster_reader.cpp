#include "platform/qt/pictures/raster_reader.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/qt/pictures/byte_view.h"
#include "platform/qt/pictures/dib_image.h"
#include "platform/qt/pictures/picture_limits.h"

namespace qtdesk {
namespace {

constexpr qsizetype kBmpFileHeaderSize = 14;
constexpr qsizetype kIcoHeaderSize = 6;
constexpr qsizetype kIcoEntrySize = 16;

// Qt refuses images above its allocation limit (128 MB by default), below what we accept; the
// limit is process-wide, so it is only ever raised.
void allowPicturesUpToOurLimit() {
    // Once, before the first read: readers run on several threads.
    static const bool raised = [] {
        constexpr int neededMiB = static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1;
        if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < neededMiB) {
            QImageReader::setAllocationLimit(neededMiB);
        }
        return true;
    }();
    (void)raised;
}

// A palette bitmap may use indices past its palette. Qt's conversions read them as black, but
// drawing the image as it is (scaling it to a slot) reads past the end of the short table; a
// table of every index, the missing ones black, gives the same picture either way.
void completeColourTable(QImage& image) {
    const bool indexed = image.format() == QImage::Format_Indexed8 ||
                         image.format() == QImage::Format_Mono ||
                         image.format() == QImage::Format_MonoLSB;
    if (!indexed || image.colorCount() >= (1 << image.depth())) {
        return;
    }
    QList<QRgb> table = image.colorTable();
    table.resize(1 << image.depth(), qRgb(0, 0, 0));
    image.setColorTable(table);
}

std::optional<QImage> readWithQt(const QByteArray& bytes, const char* format, int index) {
    allowPicturesUpToOurLimit();
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    if (index > 0 && !reader.jumpToImage(index)) {
        return std::nullopt;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    completeColourTable(image);
    return image;
}

int entryDepth(const ByteView& entry) {
    if (const int bits = entry.u16(6); bits != 0) {
        return bits;
    }
    // Old writers leave the bit count 0 and give only the palette size.
    switch (entry.u8(2)) {
        case 2:
            return 1;
        case 16:
            return 4;
        case 0:
            return 8;
        default:
            return 0;
    }
}

struct EntrySize {
    qint64 width = 0;
    qint64 height = 0;
    bool png = false;
};

// The size an entry's own image declares, whatever the directory says: a PNG's header, or the
// DIB's, whose height counts the mask too.
std::optional<EntrySize> entrySize(const ByteView& image) {
    static constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
    if (image.has(0, 24) && QByteArray(image.data(), 8) == QByteArray(kPngSignature, 8)) {
        // A PNG's sides are at most 2^31 - 1; anything larger is no PNG.
        constexpr quint32 kLargestPngSide = 0x7fffffff;
        const quint32 width = qFromBigEndian<quint32>(image.data() + 16);
        const quint32 height = qFromBigEndian<quint32>(image.data() + 20);
        if (width > kLargestPngSide || height > kLargestPngSide || width == 0 || height == 0) {
            return std::nullopt;
        }
        return EntrySize{width, height, true};
    }
    const std::optional<DibSize> size = dibSize(image);
    if (!size || size->height / 2 == 0) {
        return std::nullopt;
    }
    return EntrySize{size->width, size->height / 2, false};
}

}  // namespace

bool looksLikeBmp(const QByteArray& bytes) {
    return bytes.startsWith("BM");
}

bool looksLikeIco(const QByteArray& bytes) {
    const ByteView view(bytes);
    return view.has(0, kIcoHeaderSize) && view.u16(0) == 0 && view.u16(2) == 1 && view.u16(4) > 0;
}

std::optional<QImage> readBmp(const QByteArray& bytes) {
    const ByteView file(bytes);
    const std::optional<DibSize> size = dibSize(file.from(kBmpFileHeaderSize));
    const qint64 bitsOffset = file.u32(10);
    // Compressed bits bring no bytes for their pixels: read whole, they keep to a photograph's.
    const bool compressed = size && size->bitsBytes == 0;
    if (!size || size->pixels() > (compressed ? kMaxInflatedPixels : kMaxPicturePixels) ||
        bitsOffset > file.size() || !holdsItsBits(*size, file.size() - bitsOffset)) {
        return std::nullopt;
    }
    std::optional<QImage> image = readWithQt(bytes, "bmp", 0);
    if (image) {
        widenShortChannels(*image, file.from(kBmpFileHeaderSize));
    }
    return image;
}

std::vector<IconEntry> iconEntries(const QByteArray& bytes) {
    const ByteView file(bytes);
    const int count = file.u16(4);
    std::vector<IconEntry> usable;
    for (int i = 0; i < count; ++i) {
        const ByteView entry = file.mid(kIcoHeaderSize + i * kIcoEntrySize, kIcoEntrySize);
        if (entry.size() == 0) {
            return {};
        }
        const std::optional<EntrySize> size = entrySize(file.mid(entry.u32(12), entry.u32(8)));
        // A PNG is inflated whole whatever size it is shown at: past a photograph's pixels it
        // would cost more than one.
        if (!file.has(entry.u32(12), entry.u32(8)) || !size ||
            size->width * size->height > (size->png ? kMaxInflatedPixels : kMaxPicturePixels)) {
            continue;
        }
        usable.push_back({i, size->width, size->height, entryDepth(entry)});
    }
    // The largest, and of those the deepest, first.
    std::stable_sort(usable.begin(), usable.end(), [](const IconEntry& a, const IconEntry& b) {
        return a.pixels() != b.pixels() ? a.pixels() > b.pixels() : a.depth > b.depth;
    });
    return usable;
}

std::optional<QImage> readIcoEntry(const QByteArray& bytes, int index) {
    return readWithQt(bytes, "ico", index);
}

std::optional<QImage> readIco(const QByteArray& bytes) {
    for (const IconEntry& entry : iconEntries(bytes)) {
        if (std::optional<QImage> image = readIcoEntry(bytes, entry.index)) {
            return image;
        }
    }
    return std::nullopt;
}

}  // namespace qtdesk
