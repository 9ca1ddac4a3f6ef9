#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A picture as the programs hold it: 32-bit pixels 0xAARRGGBB, row by row from the top, and the
// natural size in twips it was loaded or captured with.
struct PictureData {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    double widthTwips = 0;
    double heightTwips = 0;
    // Where these pixels lie in the whole picture at its natural size: a picture larger than the
    // screen may be held only in the part the screen shows of it.
    int left = 0;
    int top = 0;

    std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Pictures are shared and never changed once made.
using Picture = std::shared_ptr<const PictureData>;

inline Picture makePicture(int width, int height, std::vector<std::uint32_t> pixels,
                           double twipsPerPixel) {
    auto data = std::make_shared<PictureData>();
    data->width = width;
    data->height = height;
    data->pixels = std::move(pixels);
    data->widthTwips = width * twipsPerPixel;
    data->heightTwips = height * twipsPerPixel;
    return data;
}

}  // namespace platform
