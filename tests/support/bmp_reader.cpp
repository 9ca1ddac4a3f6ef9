/*
 * Loads the whole file, checks its header fields against its real length, then copies the pixels
 * out. The checks come first because the byte helper tests no range itself.
 */
#include "tests/support/bmp_reader.h"

#include <cstdint>

#include "common/files.h"

namespace fake {

namespace {

// Lowest byte first: the bytes 36 04 give 0x0436, which is 1078.
std::uint32_t le(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

}  // namespace

std::optional<platform::PictureData> readBmp24(const std::string& path) {
    const auto bytes = common::readFile(path, 1u << 28);
    if (!bytes || bytes->size() < 54 || bytes->compare(0, 2, "BM") != 0)
        return std::nullopt;
    const std::string& b = *bytes;
    if (le(b, 28, 2) != 24 || le(b, 30, 4) != 0)
        return std::nullopt;
    const std::size_t offset = le(b, 10, 4);
    const auto width = static_cast<std::size_t>(le(b, 18, 4));
    const auto height = static_cast<std::size_t>(le(b, 22, 4));
    // Rows are padded to a multiple of four bytes: width 5 needs 15, so it takes 16.
    const std::size_t stride = (width * 3 + 3) & ~std::size_t{3};
    if (b.size() < offset + stride * height || le(b, 2, 4) != b.size())
        return std::nullopt;
    platform::PictureData picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    for (std::size_t y = 0; y < height; ++y) {
        // The file holds the bottom row first: with height 3, y = 0 reads stored row 2.
        const std::size_t row = offset + (height - 1 - y) * stride;
        for (std::size_t x = 0; x < width; ++x) {
            picture.pixels.push_back(0xff000000u | le(b, row + 3 * x, 3));
        }
    }
    return picture;
}

}  // namespace fake
