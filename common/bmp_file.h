#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace common {

// A Windows bitmap file of 24 bits per pixel, bottom-up rows padded to four bytes: the format
// every BMP reader opens. Pixels are 0xAARRGGBB, row by row from the top; alpha is dropped.
// Nothing when the pixels do not fill the size.
std::optional<std::string> encodeBmp24(int width, int height,
                                       const std::vector<std::uint32_t>& pixels);

}  // namespace common
