/*
 * Computes a small landscape picture pixel by pixel, so it needs no image file.
 */
#include "viewer/viewer_icon.h"

#include <cstdint>
#include <vector>

namespace viewer {

platform::Picture viewerIcon() {
    constexpr int kSize = 32;
    constexpr std::uint32_t kFrame = 0xff804000;
    constexpr std::uint32_t kSky = 0xff80c0ff;
    constexpr std::uint32_t kHill = 0xff008000;
    constexpr std::uint32_t kSun = 0xffffff00;
    // Starts as all frame colour; the loops skip three pixels on each side, which leaves the
    // border.
    std::vector<std::uint32_t> pixels(kSize * kSize, kFrame);
    for (int y = 3; y < kSize - 3; ++y) {
        for (int x = 3; x < kSize - 3; ++x) {
            const int sx = x - 22;
            const int sy = y - 10;
            std::uint32_t colour = kSky;
            // The hill line zigzags with period 12: at x = 12 green starts at y = 21, at x = 18 at
            // y = 15.
            if (y > 20 - (x % 12 < 6 ? x % 12 : 12 - x % 12))
                colour = kHill;
            else if (sx * sx + sy * sy <= 12)
                colour = kSun;
            pixels[y * kSize + x] = colour;
        }
    }
    return platform::makePicture(kSize, kSize, std::move(pixels), 15);
}

}  // namespace viewer
