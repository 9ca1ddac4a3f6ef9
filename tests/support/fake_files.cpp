/*
 * Shrinks a picture by taking, for each new pixel, the old one at the same share of width and
 * height, without mixing colours.
 */
#include "tests/support/fake_files.h"

namespace fake {

platform::Picture scaledDown(const platform::Picture& picture, platform::PixelSize size) {
    if (size.width <= 0 || size.height <= 0 ||
        (size.width >= picture->width && size.height >= picture->height)) {
        return picture;
    }
    // Each side is limited alone, so neither grows: 100 x 50 asked for as 40 x 80 becomes 40 x 50,
    // and column 3 reads old column 3 * 100 / 40 = 7.
    const int width = std::min(size.width, picture->width);
    const int height = std::min(size.height, picture->height);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(
                picture->pixel(x * picture->width / width, y * picture->height / height));
    }
    auto scaled = std::make_shared<platform::PictureData>();
    scaled->width = width;
    scaled->height = height;
    scaled->pixels = std::move(pixels);
    scaled->widthTwips = picture->widthTwips;
    scaled->heightTwips = picture->heightTwips;
    return scaled;
}

}  // namespace fake
