#include "platform/qt/pictures/bmp_sampler.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/qt/pictures/byte_view.h"
#include "platform/qt/pictures/dib_image.h"
#include "platform/qt/pictures/picture_limits.h"

namespace qtdesk {
namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr qsizetype kCoreHeaderSize = 12;
constexpr qsizetype kInfoHeaderSize = 40;
constexpr qsizetype kAlphaHeaderSize = 56;
enum Compression : quint32 { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

// Evenly spaced positions along a stretch of one side: sample i takes the source pixel under its
// centre.
struct Spacing {
    qint64 first = 0;
    qint64 source = 1;
    int samples = 1;

    qint64 at(int i) const { return first + (2 * qint64{i} + 1) * source / (2 * qint64{samples}); }
    // The sample that takes the source position, or -1 when none does.
    int sampleOf(qint64 position) const {
        if (position < first || position >= first + source) {
            return -1;
        }
        const qint64 guess = (position - first) * samples / source;
        for (qint64 i = std::max<qint64>(0, guess - 1);
             i <= std::min<qint64>(samples - 1, guess + 1); ++i) {
            if (at(static_cast<int>(i)) == position) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// One colour channel of a 16- or 32-bit pixel, spread over 0..255 as GDI shows it.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(quint32 m)
        : mask(m), shift(m == 0 ? 0 : std::countr_zero(m)), bits(std::popcount(m)) {}
    int value(quint32 pixel) const {
        const quint32 level = (pixel & mask) >> shift;
        if (bits >= 8) {
            return static_cast<int>(level >> (bits - 8));
        }
        const quint32 top = (1u << bits) - 1;
        return bits == 0 ? 0 : static_cast<int>((level * 255 + top / 2) / top);
    }
};

struct Layout {
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bits = 0;
    quint32 compression = kRgb;
    QList<QRgb> palette;
    std::vector<Channel> channels;  // red, green, blue, alpha
    qsizetype bitsOffset = 0;       // from the file's start
};

std::optional<Layout> layoutOf(const ByteView& file) {
    const ByteView dib = file.from(kFileHeaderSize);
    const std::optional<DibSize> size = dibSize(dib);
    if (!size || size->pixels() > kMaxPicturePixels) {
        return std::nullopt;
    }
    Layout layout;
    layout.width = size->width;
    layout.height = size->height;
    layout.topDown = size->topDown;
    const qsizetype headerSize = dib.u32(0);
    const bool core = headerSize == kCoreHeaderSize;
    layout.bits = core ? dib.u16(10) : dib.u16(14);
    layout.compression = core ? kRgb : dib.u32(16);
    layout.bitsOffset = file.u32(10);
    const bool palette = layout.bits <= 8;
    const bool known =
        (layout.compression == kRgb &&
         (layout.bits == 1 || layout.bits == 2 || layout.bits == 4 || layout.bits == 8 ||
          layout.bits == 16 || layout.bits == 24 || layout.bits == 32)) ||
        (layout.compression == kRle8 && layout.bits == 8) ||
        (layout.compression == kRle4 && layout.bits == 4) ||
        (layout.compression == kBitfields && (layout.bits == 16 || layout.bits == 32));
    if (!known || layout.bitsOffset > file.size()) {
        return std::nullopt;
    }
    if (palette) {
        // Indices past the table read as black, as the whole reader shows them.
        layout.palette = QList<QRgb>(1 << layout.bits, qRgb(0, 0, 0));
        const qsizetype entrySize = core ? 3 : 4;
        const qsizetype start = headerSize;
        const qsizetype entries = std::min<qsizetype>((size->bitsOffset - start) / entrySize,
                                                      qsizetype{1} << layout.bits);
        if (!dib.has(start, entries * entrySize)) {
            return std::nullopt;
        }
        for (qsizetype i = 0; i < entries; ++i) {
            const qsizetype at = start + i * entrySize;
            layout.palette[i] = qRgb(dib.u8(at + 2), dib.u8(at + 1), dib.u8(at));
        }
    } else if (layout.compression == kBitfields) {
        if (!dib.has(kInfoHeaderSize, 12)) {
            return std::nullopt;
        }
        layout.channels = {Channel(dib.u32(40)), Channel(dib.u32(44)), Channel(dib.u32(48)),
                           Channel(headerSize >= kAlphaHeaderSize ? dib.u32(52) : 0)};
    } else if (layout.bits == 16) {
        layout.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F), Channel(0)};
    }
    if ((layout.compression == kRgb || layout.compression == kBitfields) &&
        !holdsItsBits(*size, file.size() - layout.bitsOffset)) {
        return std::nullopt;
    }
    return layout;
}

QRgb directPixel(const Layout& layout, quint32 pixel) {
    const std::vector<Channel>& c = layout.channels;
    return qRgba(c[0].value(pixel), c[1].value(pixel), c[2].value(pixel),
                 c[3].bits == 0 ? 255 : c[3].value(pixel));
}

// The pixel at x of one stored row.
QRgb rowPixel(const Layout& layout, const uchar* row, qint64 x) {
    switch (layout.bits) {
        case 1:
        case 2:
        case 4: {
            const qint64 bit = x * layout.bits;
            const int shift = 8 - layout.bits - static_cast<int>(bit % 8);
            const int index = (row[bit / 8] >> shift) & ((1 << layout.bits) - 1);
            return layout.palette[index];
        }
        case 8:
            return layout.palette[row[x]];
        case 16:
            return directPixel(layout, qFromLittleEndian<quint16>(row + 2 * x));
        case 24:
            return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        default: {
            const quint32 pixel = qFromLittleEndian<quint32>(row + 4 * x);
            return layout.channels.empty()
                       ? qRgb((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF)
                       : directPixel(layout, pixel);
        }
    }
}

void sampleRows(const Layout& layout, const ByteView& file, const Spacing& rows,
                const std::vector<qint64>& columns, QImage& grid) {
    const qint64 stride = (layout.width * layout.bits + 31) / 32 * 4;
    const auto* bits = reinterpret_cast<const uchar*>(file.data()) + layout.bitsOffset;
    for (int j = 0; j < rows.samples; ++j) {
        const qint64 y = rows.at(j);
        const uchar* row = bits + (layout.topDown ? y : layout.height - 1 - y) * stride;
        auto* out = reinterpret_cast<QRgb*>(grid.scanLine(j));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            out[i] = rowPixel(layout, row, columns[i]);
        }
    }
}

// Walks the runs once; only the pixels that fall on the grid are written.
void sampleRuns(const Layout& layout, const ByteView& file, const Spacing& rows,
                const std::vector<qint64>& columns, QImage& grid) {
    grid.fill(layout.palette[0]);
    const bool four = layout.compression == kRle4;
    const auto* data = reinterpret_cast<const uchar*>(file.data());
    qsizetype at = layout.bitsOffset;
    const qsizetype end = file.size();
    qint64 x = 0;
    qint64 y = 0;  // stored rows, the first at the bottom
    const auto put = [&](qint64 count, auto index) {
        const int j = rows.sampleOf(layout.topDown ? y : layout.height - 1 - y);
        if (j >= 0) {
            auto* out = reinterpret_cast<QRgb*>(grid.scanLine(j));
            for (auto it = std::lower_bound(columns.begin(), columns.end(), x);
                 it != columns.end() && *it < x + count; ++it) {
                out[it - columns.begin()] = layout.palette[index(*it - x)];
            }
        }
        x += count;
    };
    const auto nibble = [](uchar byte, qint64 k) { return k % 2 == 0 ? byte >> 4 : byte & 0x0F; };
    while (at + 2 <= end && y < layout.height) {
        const uchar count = data[at];
        const uchar value = data[at + 1];
        at += 2;
        if (count > 0) {
            put(count, [&](qint64 k) { return four ? nibble(value, k) : value; });
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 2 > end) {
                break;
            }
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {
            const qsizetype bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > end) {
                break;
            }
            const uchar* literal = data + at;
            put(value, [&](qint64 k) { return four ? nibble(literal[k / 2], k) : literal[k]; });
            at += bytes + (bytes % 2);
        }
    }
}

std::optional<QImage> sampleArea(const QByteArray& bytes, std::optional<QRect> area, QSize target) {
    const ByteView file(bytes);
    const std::optional<Layout> layout = layoutOf(file);
    if (!layout) {
        return std::nullopt;
    }
    const QRect whole(0, 0, static_cast<int>(layout->width), static_cast<int>(layout->height));
    const QRect part = area.value_or(whole).intersected(whole);
    if (part.isEmpty()) {
        return std::nullopt;
    }
    if (!area) {
        target = target.boundedTo(part.size());
    }
    if (target.isEmpty()) {
        return std::nullopt;
    }
    const Spacing columnSpacing{part.left(), part.width(),
                                std::min(part.width(), 2 * target.width())};
    const Spacing rowSpacing{part.top(), part.height(),
                             std::min(part.height(), 2 * target.height())};
    std::vector<qint64> columns(static_cast<std::size_t>(columnSpacing.samples));
    for (int i = 0; i < columnSpacing.samples; ++i) {
        columns[static_cast<std::size_t>(i)] = columnSpacing.at(i);
    }
    QImage grid(columnSpacing.samples, rowSpacing.samples, QImage::Format_ARGB32);
    if (grid.isNull()) {
        return std::nullopt;
    }
    if (layout->compression == kRle8 || layout->compression == kRle4) {
        sampleRuns(*layout, file, rowSpacing, columns, grid);
    } else {
        sampleRows(*layout, file, rowSpacing, columns, grid);
    }
    if (grid.size() == target) {
        return grid;
    }
    return grid.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

std::optional<QImage> sampleBmp(const QByteArray& bytes, QSize target) {
    return sampleArea(bytes, std::nullopt, target);
}

std::optional<QImage> sampleBmpPart(const QByteArray& bytes, QRect area) {
    return sampleArea(bytes, area, area.size());
}

}  // namespace qtdesk
