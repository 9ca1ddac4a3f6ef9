/*
 * Defines a three-byte RGB colour value, four named colours and a sixteen-entry table that
 * paletteColour reads by index.
 */
#pragma once

#include <array>
#include <cstdint>

namespace common {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// The sixteen colours every colour index names.
inline constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

// Both are positions in kPalette, so reordering the table changes what they select: entry 14 is
// {255, 255, 0}.
inline constexpr int kLightYellowIndex = 14;
inline constexpr int kBrightWhiteIndex = 15;

// An index outside 0..15 gives black.
constexpr Rgb paletteColour(int index) {
    // Testing the range first keeps -1 and 16 from reading outside the table.
    return index >= 0 && index < static_cast<int>(kPalette.size()) ? kPalette[index] : kBlack;
}

}  // namespace common
