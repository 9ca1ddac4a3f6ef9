#include "common/bmp_file.h"

#include <cstddef>

namespace common {

namespace {

void putLe(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// The pixel's low bytes, lowest first: blue, green, red, then alpha where there is room.
template <std::size_t kBytes>
void putRow(char* row, const std::uint32_t* source, std::size_t width) {
    for (std::size_t x = 0; x < width; ++x) {
        for (std::size_t i = 0; i < kBytes; ++i)
            row[kBytes * x + i] = static_cast<char>((source[x] >> (8 * i)) & 0xff);
    }
}

struct Layout {
    std::size_t bytesPerPixel;
    bool topDown;
    // Each depth keeps the resolution its files have always stated: 72 and 96 dots per inch.
    // Readers ignore it, but zero upsets a few.
    std::uint32_t pixelsPerMetre;
};

constexpr Layout layoutOf(BmpDepth depth) {
    return depth == BmpDepth::Bits24 ? Layout{3, false, 2835} : Layout{4, true, 3780};
}

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr std::size_t kLargestFile = 0xffffffff;

}  // namespace

std::optional<std::string> encodeBmp(int width, int height, std::span<const std::uint32_t> pixels,
                                     BmpDepth depth) {
    if (width < 0 || height < 0)
        return std::nullopt;
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (pixels.size() != w * h)
        return std::nullopt;
    const Layout layout = layoutOf(depth);
    const std::size_t stride = (w * layout.bytesPerPixel + 3) & ~std::size_t{3};
    const std::size_t offset = kFileHeader + kInfoHeader;
    const std::size_t size = offset + stride * h;
    if (size > kLargestFile)
        return std::nullopt;
    std::string out(size, '\0');
    out[0] = 'B';
    out[1] = 'M';
    putLe(out, 2, static_cast<std::uint32_t>(size), 4);
    putLe(out, 10, static_cast<std::uint32_t>(offset), 4);
    putLe(out, 14, kInfoHeader, 4);
    putLe(out, 18, static_cast<std::uint32_t>(w), 4);
    putLe(out, 22, static_cast<std::uint32_t>(layout.topDown ? -height : height), 4);
    putLe(out, 26, 1, 2);  // planes
    putLe(out, 28, static_cast<std::uint32_t>(8 * layout.bytesPerPixel), 2);
    // Compression 0 and an empty colour table stay zero.
    putLe(out, 34, static_cast<std::uint32_t>(stride * h), 4);
    putLe(out, 38, layout.pixelsPerMetre, 4);
    putLe(out, 42, layout.pixelsPerMetre, 4);
    for (std::size_t y = 0; y < h; ++y) {
        char* row = out.data() + offset + (layout.topDown ? y : h - 1 - y) * stride;
        const std::uint32_t* source = pixels.data() + y * w;
        if (layout.bytesPerPixel == 3)
            putRow<3>(row, source, w);
        else
            putRow<4>(row, source, w);
    }
    return out;
}

}  // namespace common
