/*
 * Turns PNG bytes into an image by one of two routes. The chunks are parsed and the size is
 * checked against the allocation limit first; then plain 8-bit colour is inflated in one go and
 * unfiltered into the image. Other kinds, and streams that do not inflate to the exact size, go to
 * libspng as the original bytes.
 */
#include "platform/qt/png/png_reader.h"

#include <libdeflate.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/qt/png/png_chunks.h"
#include "platform/qt/png/png_limits.h"
#include "platform/qt/png/png_rows.h"
#include "platform/qt/png/spng_reader.h"

namespace qtdesk::png {

namespace {

constexpr int kRgb = 2;
constexpr int kRgba = 6;

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The common kinds, inflated by libdeflate and unfiltered here; nothing when the stream does not
// give exactly the rows the header declares, which libspng then judges.
std::optional<QImage> readCommon(const Layout& layout) {
    const Header& h = layout.header;
    const int bpp = h.colourType == kRgba ? 4 : 3;
    const std::size_t length = std::size_t{h.width} * static_cast<std::size_t>(bpp);
    // Each row starts with its filter byte: an RGB row 100 pixels wide takes 301 bytes.
    const std::size_t stride = length + 1;
    const std::size_t size = stride * h.height;
    const auto rows = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    // Given no place for the actual size, libdeflate succeeds only when the output fills the
    // buffer exactly.
    if (!decompressor ||
        libdeflate_zlib_decompress(decompressor.get(), layout.pixels.constData(),
                                   static_cast<std::size_t>(layout.pixels.size()), rows.get(), size,
                                   nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    QImage image(static_cast<int>(h.width), static_cast<int>(h.height), QImage::Format_ARGB32);
    // A null image, not nothing: the caller returns it as the result and does not try libspng.
    if (image.isNull() || !undoRows(rows.get(), stride, bpp, image))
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
    // The bit of value 4 marks an alpha channel: types 4 and 6 have it; 0, 2 and 3 do not.
    const bool opaque = (h.colourType & 4) == 0 && !layout->transparency;
    return readWithSpng(bytes, opaque);
}

}  // namespace qtdesk::png
