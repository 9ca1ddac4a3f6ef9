#pragma once

// What the screen shows while a capture is measured: a pattern that compresses well, and two
// that compress badly, a photograph's smooth shades with grain and pure noise.
#include <cstdint>

namespace bench {

enum class Screen { Pattern, Photograph, Noise };

// A well-mixed hash of a place: the same screen at every run.
inline std::uint32_t placeHash(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x9e3779b1u ^ static_cast<std::uint32_t>(y) * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    return h ^ h >> 15;
}

// The colour, 0xRRGGBB, the screen shows at a place.
inline std::uint32_t screenColour(Screen screen, int x, int y) {
    switch (screen) {
        case Screen::Pattern:
            return static_cast<std::uint32_t>(x << 8 ^ y) & 0xffffffu;
        case Screen::Photograph: {
            const std::uint32_t grain = placeHash(x, y) % 24;
            const std::uint32_t red = (static_cast<std::uint32_t>(x) / 8 + grain) & 0xff;
            const std::uint32_t green = (static_cast<std::uint32_t>(y) / 5 + grain / 2) & 0xff;
            const std::uint32_t blue = (static_cast<std::uint32_t>(x + y) / 12 + grain) & 0xff;
            return red << 16 | green << 8 | blue;
        }
        case Screen::Noise:
            return placeHash(x, y) & 0xffffffu;
    }
    return 0;
}

}  // namespace bench
