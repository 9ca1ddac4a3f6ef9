#include "platform/qt/png/png_reader.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/png/png_chunks.h"
#include "platform/qt/png/png_limits.h"
#include "platform/qt/png/spng_reader.h"

namespace qtdesk::png {

namespace {

constexpr int kRgb = 2;
constexpr int kRgba = 6;

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The neighbour Paeth predicts from, chosen without branches: this loop is most of the reading.
inline int paeth(int left, int up, int upLeft) {
    const int p = up - upLeft;
    const int q = left - upLeft;
    const int toLeft = std::abs(p);
    const int toUp = std::abs(q);
    const int toUpLeft = std::abs(p + q);
    const int upOrUpLeft = toUp <= toUpLeft ? up : upLeft;
    return toLeft <= toUp && toLeft <= toUpLeft ? left : upOrUpLeft;
}

// Undoes one row's filter in place; `up` is the row above, already undone (zeros for the first).
template <int bpp>
bool unfilter(int filter, std::uint8_t* row, const std::uint8_t* up, std::size_t length) {
    constexpr std::size_t n = bpp;
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = n; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - n]);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + up[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < n; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + (up[i] >> 1));
            for (std::size_t i = n; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - n] + up[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < n; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + up[i]);
            // The pixel just undone and the one above it stay in registers as the next one's
            // neighbours.
            int left[n];
            int upLeft[n];
            for (std::size_t c = 0; c < n; ++c) {
                left[c] = row[c];
                upLeft[c] = up[c];
            }
            for (std::size_t i = n; i < length; i += n) {
                for (std::size_t c = 0; c < n; ++c) {
                    const int above = up[i + c];
                    const int value = (row[i + c] + paeth(left[c], above, upLeft[c])) & 0xff;
                    row[i + c] = static_cast<std::uint8_t>(value);
                    left[c] = value;
                    upLeft[c] = above;
                }
            }
            return true;
        default:
            return false;
    }
}

// The rows of one kind, undone and put into the image.
template <int bpp>
bool unfilterInto(std::uint8_t* rows, std::size_t stride, QImage& image) {
    const std::size_t length = stride - 1;
    const std::vector<std::uint8_t> zeros(length);
    const std::uint8_t* up = zeros.data();
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* row = rows + stride * static_cast<std::size_t>(y);
        if (!unfilter<bpp>(row[0], row + 1, up, length))
            return false;
        up = row + 1;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t* p = row + 1;
        for (int x = 0; x < image.width(); ++x, p += bpp)
            line[x] = qRgba(p[0], p[1], p[2], bpp == 4 ? p[3] : 0xff);
    }
    return true;
}

// The common kinds, inflated by libdeflate and unfiltered here; nothing when the stream does not
// give exactly the rows the header declares, which libspng then judges.
std::optional<QImage> readCommon(const Layout& layout) {
    const Header& h = layout.header;
    const int bpp = h.colourType == kRgba ? 4 : 3;
    const std::size_t length = std::size_t{h.width} * static_cast<std::size_t>(bpp);
    const std::size_t stride = length + 1;
    const std::size_t size = stride * h.height;
    const auto rows = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor ||
        libdeflate_zlib_decompress(decompressor.get(), layout.pixels.constData(),
                                   static_cast<std::size_t>(layout.pixels.size()), rows.get(), size,
                                   nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    QImage image(static_cast<int>(h.width), static_cast<int>(h.height),
                 bpp == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    const bool undone = bpp == 4 ? unfilterInto<4>(rows.get(), stride, image)
                                 : unfilterInto<3>(rows.get(), stride, image);
    if (!undone)
        return QImage();
    return image;
}

}  // namespace

bool isPng(QByteArrayView bytes) {
    return bytes.startsWith(kSignature);
}

QImage readPng(QByteArrayView bytes) {
    const std::optional<Layout> layout = readLayout(bytes);
    if (!layout)
        return {};
    const Header& h = layout->header;
    if (!withinAllocationLimit(h.width, h.height, 4))
        return {};
    const bool common = h.bitDepth == 8 && (h.colourType == kRgb || h.colourType == kRgba) &&
                        h.interlace == 0 && !layout->transparency;
    if (common) {
        if (std::optional<QImage> image = readCommon(*layout))
            return *image;
    }
    const bool opaque = (h.colourType & 4) == 0 && !layout->transparency;
    return readWithSpng(bytes, opaque);
}

}  // namespace qtdesk::png
