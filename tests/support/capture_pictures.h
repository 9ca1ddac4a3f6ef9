#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture.h"

namespace fake {

// A screen colour that tells where its pixel is, for FakeScreen::paint.
inline std::uint32_t screenPattern(int x, int y) {
    return 0xff000000 | static_cast<std::uint32_t>(x) << 12 | static_cast<std::uint32_t>(y);
}

// A picture whose every pixel differs from its neighbours, so a shifted, flipped or swapped copy
// shows.
inline platform::Picture patternPicture(int width, int height, std::uint32_t seed = 0) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto r = static_cast<std::uint32_t>(x * 37 + seed) & 0xff;
            const auto g = static_cast<std::uint32_t>(y * 53 + seed * 3) & 0xff;
            const auto b = static_cast<std::uint32_t>(x * 11 + y * 7 + 128) & 0xff;
            pixels.push_back(0xff000000u | (r << 16) | (g << 8) | b);
        }
    }
    return platform::makePicture(width, height, std::move(pixels), 15);
}

}  // namespace fake
