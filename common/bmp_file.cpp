#include "common/bmp_file.h"

#include <bit>
#include <cstring>

namespace common {

namespace {

void putLe(std::span<char> out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// The pixel's low bytes, lowest first: blue, green, red, then alpha where there is room. On a
// little-endian machine a row of four bytes a pixel is the pixels' own memory.
template <std::size_t kBytes>
void putRow(char* row, const std::uint32_t* source, std::size_t width) {
    if constexpr (kBytes == 4 && std::endian::native == std::endian::little) {
        std::memcpy(row, source, 4 * width);
    } else {
        for (std::size_t x = 0; x < width; ++x) {
            for (std::size_t i = 0; i < kBytes; ++i)
                row[kBytes * x + i] = static_cast<char>((source[x] >> (8 * i)) & 0xff);
        }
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

std::size_t strideOf(std::size_t width, const Layout& layout) {
    return (width * layout.bytesPerPixel + 3) & ~std::size_t{3};
}

}  // namespace

std::optional<std::size_t> bmpFileSize(int width, int height, BmpDepth depth) {
    if (width < 0 || height < 0)
        return std::nullopt;
    const std::size_t size = kFileHeader + kInfoHeader +
                             strideOf(static_cast<std::size_t>(width), layoutOf(depth)) *
                                 static_cast<std::size_t>(height);
    if (size > kLargestFile)
        return std::nullopt;
    return size;
}

bool writeBmp(int width, int height, std::span<const std::uint32_t> pixels, BmpDepth depth,
              std::span<char> file) {
    const std::optional<std::size_t> size = bmpFileSize(width, height, depth);
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (!size || pixels.size() != w * h || file.size() != *size)
        return false;
    const Layout layout = layoutOf(depth);
    const std::size_t stride = strideOf(w, layout);
    const std::size_t offset = kFileHeader + kInfoHeader;
    std::memset(file.data(), 0, offset);
    file[0] = 'B';
    file[1] = 'M';
    putLe(file, 2, static_cast<std::uint32_t>(*size), 4);
    putLe(file, 10, static_cast<std::uint32_t>(offset), 4);
    putLe(file, 14, kInfoHeader, 4);
    putLe(file, 18, static_cast<std::uint32_t>(w), 4);
    putLe(file, 22, static_cast<std::uint32_t>(layout.topDown ? -height : height), 4);
    putLe(file, 26, 1, 2);  // planes
    putLe(file, 28, static_cast<std::uint32_t>(8 * layout.bytesPerPixel), 2);
    // Compression 0 and an empty colour table stay zero.
    putLe(file, 34, static_cast<std::uint32_t>(stride * h), 4);
    putLe(file, 38, layout.pixelsPerMetre, 4);
    putLe(file, 42, layout.pixelsPerMetre, 4);
    for (std::size_t y = 0; y < h; ++y) {
        char* row = file.data() + offset + (layout.topDown ? y : h - 1 - y) * stride;
        // The padding at a row's end is part of the file: zero, not what the buffer held.
        std::memset(row + w * layout.bytesPerPixel, 0, stride - w * layout.bytesPerPixel);
        const std::uint32_t* source = pixels.data() + y * w;
        if (layout.bytesPerPixel == 3)
            putRow<3>(row, source, w);
        else
            putRow<4>(row, source, w);
    }
    return true;
}

std::optional<std::string> encodeBmp(int width, int height, std::span<const std::uint32_t> pixels,
                                     BmpDepth depth) {
    const std::optional<std::size_t> size = bmpFileSize(width, height, depth);
    if (!size)
        return std::nullopt;
    std::string file(*size, '\0');
    if (!writeBmp(width, height, pixels, depth, file))
        return std::nullopt;
    return file;
}

}  // namespace common
