#pragma once

#include "common/palette.h"

namespace platform {

using common::Rgb;

inline constexpr double kTwipsPerInch = 1440.0;

// Places and sizes of windows and controls, in twips; fractions are kept because fitted
// thumbnails land between whole twips.
struct RectTwips {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const RectTwips&, const RectTwips&) = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

}  // namespace platform
