/*
 * Paints the icon pixel by pixel into a row-by-row buffer and hands it over as a picture. Colours
 * are fixed, so each call gives the same image.
 */
#include "capture/program_icon.h"

#include <cstdint>
#include <vector>

namespace capture {

platform::Picture programIcon() {
    constexpr int kSize = 32;
    constexpr std::uint32_t kGround = 0xff0000c0;
    constexpr std::uint32_t kBody = 0xffe0e0e0;
    constexpr std::uint32_t kLens = 0xff202020;
    std::vector<std::uint32_t> pixels(kSize * kSize, kGround);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool body = x >= 4 && x < 28 && y >= 10 && y < 26;
            const bool top = x >= 10 && x < 18 && y >= 6 && y < 10;
            const int dx = x - 16;
            const int dy = y - 18;
            // A disc of radius 5 around (16, 18): (19, 22) gives 9 + 16 = 25 and still belongs.
            const bool lens = dx * dx + dy * dy <= 25;
            // Tested before the body, which covers the whole disc and would hide it.
            if (lens) {
                pixels[y * kSize + x] = kLens;
            } else if (body || top) {
                pixels[y * kSize + x] = kBody;
            }
        }
    }
    return platform::makePicture(kSize, kSize, std::move(pixels), 15);
}

}  // namespace capture
