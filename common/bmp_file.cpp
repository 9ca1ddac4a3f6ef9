/*
 * Builds a whole bitmap file in one string: a 14-byte file header, a 40-byte info header, then the
 * pixel rows. The string starts zero-filled, so header fields and row padding that are not written
 * stay zero. The header fields go in at fixed offsets through one helper, and the rows follow,
 * turned from top-down input to bottom-up order.
 */
#include "common/bmp_file.h"

#include <cstddef>

namespace common {

namespace {

// Stores the lowest byte first whatever the machine's own byte order; `out` must already reach
// past at + bytes. The value 54 in four bytes becomes 36 00 00 00 in hex.
void putLe(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
// 2835 pixels per metre is 72 dpi; readers ignore it, but zero upsets a few.
constexpr std::uint32_t kPixelsPerMetre = 2835;

}  // namespace

std::optional<std::string> encodeBmp24(int width, int height,
                                       const std::vector<std::uint32_t>& pixels) {
    if (width < 0 || height < 0)
        return std::nullopt;
    // Widened before multiplying, so that w * h is not computed in int, where large sizes would
    // overflow.
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (pixels.size() != w * h)
        return std::nullopt;
    // Rounds a row up to a multiple of four: 5 pixels need 15 bytes and get (15 + 3) & ~3 = 16,
    // while 4 pixels need 12 and stay at 12.
    const std::size_t stride = (w * 3 + 3) & ~std::size_t{3};
    const std::size_t offset = kFileHeader + kInfoHeader;
    const std::size_t size = offset + stride * h;
    std::string out(size, '\0');
    out[0] = 'B';
    out[1] = 'M';
    putLe(out, 2, static_cast<std::uint32_t>(size), 4);
    putLe(out, 10, static_cast<std::uint32_t>(offset), 4);
    putLe(out, 14, kInfoHeader, 4);
    putLe(out, 18, static_cast<std::uint32_t>(w), 4);
    // A positive height tells readers that the rows run bottom-up, which the loop below must
    // match.
    putLe(out, 22, static_cast<std::uint32_t>(h), 4);
    putLe(out, 26, 1, 2);   // planes
    putLe(out, 28, 24, 2);  // bits per pixel; compression 0 and an empty colour table follow
    putLe(out, 34, static_cast<std::uint32_t>(stride * h), 4);
    putLe(out, 38, kPixelsPerMetre, 4);
    putLe(out, 42, kPixelsPerMetre, 4);
    for (std::size_t y = 0; y < h; ++y) {
        // Rows are stored from the bottom up.
        char* row = out.data() + offset + (h - 1 - y) * stride;
        const std::uint32_t* source = pixels.data() + y * w;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = source[x];
            // The file holds blue, green, red, so the lowest byte of the pixel goes first.
            row[3 * x] = static_cast<char>(p & 0xff);
            row[3 * x + 1] = static_cast<char>((p >> 8) & 0xff);
            row[3 * x + 2] = static_cast<char>((p >> 16) & 0xff);
        }
    }
    return out;
}

}  // namespace common
