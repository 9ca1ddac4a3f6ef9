#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/bmp_file.h"

namespace {

std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

// The two headers of a 2 x 2 file with 8-byte rows, whichever the depth.
std::string headers(std::uint32_t heightField, int bits, std::uint32_t pixelsPerMetre) {
    return "BM" + littleEndian(70, 4) + littleEndian(0, 4) + littleEndian(54, 4) +
           littleEndian(40, 4) + littleEndian(2, 4) + littleEndian(heightField, 4) +
           littleEndian(1, 2) + littleEndian(static_cast<std::uint32_t>(bits), 2) +
           littleEndian(0, 4) + littleEndian(16, 4) + littleEndian(pixelsPerMetre, 4) +
           littleEndian(pixelsPerMetre, 4) + littleEndian(0, 4) + littleEndian(0, 4);
}

TEST(BmpFile, EachDepthStoresItsRowsInItsOwnOrder) {
    // Top row first, each pixel 0xAARRGGBB with an alpha of its own.
    const std::vector<std::uint32_t> pixels = {0x80112233, 0x81445566, 0x82778899, 0x83aabbcc};
    const struct {
        const char* what;
        common::BmpDepth depth;
        std::string file;
    } cases[] = {
        {"24 bits: bottom row first, alpha dropped, rows padded to four bytes",
         common::BmpDepth::Bits24,
         headers(2, 24, 2835) + std::string("\x99\x88\x77\xcc\xbb\xaa\0\0", 8) +
             std::string("\x33\x22\x11\x66\x55\x44\0\0", 8)},
        {"32 bits: top row first under a negative height, alpha kept", common::BmpDepth::Bits32,
         headers(0xfffffffe, 32, 3780) + "\x33\x22\x11\x80\x66\x55\x44\x81" +
             "\x99\x88\x77\x82\xcc\xbb\xaa\x83"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(common::encodeBmp(2, 2, pixels, c.depth), c.file);
    }
}

TEST(BmpFile, NothingForPixelsThatDoNotFillTheSize) {
    const std::vector<std::uint32_t> five(5);
    for (const common::BmpDepth depth : {common::BmpDepth::Bits24, common::BmpDepth::Bits32}) {
        EXPECT_FALSE(common::encodeBmp(2, 3, five, depth));
        EXPECT_FALSE(common::encodeBmp(-1, 3, five, depth));
    }
}

TEST(BmpFile, AnEmptyPictureIsItsHeadersAlone) {
    for (const common::BmpDepth depth : {common::BmpDepth::Bits24, common::BmpDepth::Bits32}) {
        const auto file = common::encodeBmp(0, 0, {}, depth);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->size(), 54u);
    }
}

// The clipboard writes into a buffer of its own that nothing cleared: every byte of the file,
// padding included, is the encoder's.
TEST(BmpFile, ABufferOfTheCallersOwnHoldsTheSameFileWhateverItHeld) {
    const std::vector<std::uint32_t> pixels = {0x80112233, 0x81445566, 0x82778899, 0x83aabbcc};
    for (const common::BmpDepth depth : {common::BmpDepth::Bits24, common::BmpDepth::Bits32}) {
        const std::optional<std::size_t> size = common::bmpFileSize(2, 2, depth);
        ASSERT_TRUE(size);
        std::string buffer(*size, '\xaa');
        ASSERT_TRUE(common::writeBmp(2, 2, pixels, depth, buffer));
        EXPECT_EQ(buffer, common::encodeBmp(2, 2, pixels, depth));
        std::string tooShort(*size - 1, '\0');
        EXPECT_FALSE(common::writeBmp(2, 2, pixels, depth, tooShort));
    }
}

}  // namespace
