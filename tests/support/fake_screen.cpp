/*
 * Keeps a desktop as an array of pixels painted by the test and copies rectangles of it into
 * pictures. Bitmaps and palettes sit in two maps whose handles come from one shared counter, so
 * the numbers of the two kinds do not overlap. An entry leaves its map when it is destroyed or
 * taken, and what the live lists still return is what nobody has released.
 */
#include "tests/support/fake_screen.h"

#include <algorithm>

namespace fake {

// Set the size first: the rows are laid out by the width of this moment, while grab() indexes them
// with the width it finds later.
void FakeScreen::paint(const std::function<std::uint32_t(int, int)>& colour) {
    pixels_.assign(static_cast<std::size_t>(size_.width) * size_.height, 0);
    for (int y = 0; y < size_.height; ++y) {
        for (int x = 0; x < size_.width; ++x)
            pixels_[static_cast<std::size_t>(y) * size_.width + x] = colour(x, y);
    }
}

void FakeScreen::setDepth(int bitsPerPixel, int planes, std::vector<platform::Rgb> systemPalette) {
    bitsPerPixel_ = bitsPerPixel;
    planes_ = planes;
    systemPalette_ = std::move(systemPalette);
}

std::vector<platform::Rgb> FakeScreen::systemPalette(int count) {
    std::vector<platform::Rgb> entries(systemPalette_);
    // Cuts or pads the copy to the length asked for: with 2 colours set and a count of 4, two
    // default entries follow. A negative count gives an empty list.
    entries.resize(static_cast<std::size_t>(std::max(count, 0)));
    return entries;
}

platform::BitmapHandle FakeScreen::grab(const platform::PixelRect& area) {
    // Recorded before the checks, so a refused area shows up in grabs() too.
    grabs_.push_back(area);
    // As on the real desktop, a bitmap of more than 1 GiB is not made.
    constexpr long long kMaxPixels = 1LL << 28;
    // The product is widened before multiplying, as it could overflow an int. 16384 x 16384 is
    // exactly 1 << 28 pixels, 1 GiB at 4 bytes each, and still passes.
    if (area.width <= 0 || area.height <= 0 ||
        static_cast<long long>(area.width) * area.height > kMaxPixels) {
        return 0;
    }
    constexpr std::uint32_t kOpaqueBlack = 0xff000000;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.width) * area.height,
                                      kOpaqueBlack);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            // Parts of the area off the screen keep the opaque black fill: with left at -10,
            // columns 0 to 9 stay black and column 10 shows screen column 0. The wide sums cannot
            // overflow near the int limits.
            const long long sx = static_cast<long long>(area.left) + x;
            const long long sy = static_cast<long long>(area.top) + y;
            if (pixels_.empty() || sx < 0 || sy < 0 || sx >= size_.width || sy >= size_.height)
                continue;
            pixels[static_cast<std::size_t>(y) * area.width + x] =
                pixels_[static_cast<std::size_t>(sy) * size_.width + sx];
        }
    }
    const platform::BitmapHandle handle = nextHandle_++;
    bitmaps_[handle] = platform::makePicture(area.width, area.height, std::move(pixels), 15);
    return handle;
}

platform::PaletteHandle FakeScreen::createPalette(const std::vector<platform::Rgb>& entries) {
    if (entries.empty())
        return 0;
    // Handles count up from 1, which leaves 0 free to mean that nothing was made.
    const platform::PaletteHandle handle = nextHandle_++;
    palettes_[handle] = entries;
    return handle;
}

std::vector<platform::BitmapHandle> FakeScreen::liveBitmaps() const {
    std::vector<platform::BitmapHandle> handles;
    for (const auto& [handle, picture] : bitmaps_)
        handles.push_back(handle);
    return handles;
}

std::vector<platform::PaletteHandle> FakeScreen::livePalettes() const {
    std::vector<platform::PaletteHandle> handles;
    for (const auto& [handle, entries] : palettes_)
        handles.push_back(handle);
    return handles;
}

platform::Picture FakeScreen::bitmapPicture(platform::BitmapHandle bitmap) const {
    const auto found = bitmaps_.find(bitmap);
    return found == bitmaps_.end() ? nullptr : found->second;
}

std::vector<platform::Rgb> FakeScreen::paletteEntries(platform::PaletteHandle palette) const {
    const auto found = palettes_.find(palette);
    return found == palettes_.end() ? std::vector<platform::Rgb>{} : found->second;
}

platform::Picture FakeScreen::takeBitmap(platform::BitmapHandle bitmap) {
    const auto found = bitmaps_.find(bitmap);
    if (found == bitmaps_.end())
        return nullptr;
    // The picture is copied out before the erase, which destroys the map's entry.
    platform::Picture picture = found->second;
    bitmaps_.erase(found);
    return picture;
}

std::vector<platform::Rgb> FakeScreen::takePalette(platform::PaletteHandle palette) {
    const auto found = palettes_.find(palette);
    if (found == palettes_.end())
        return {};
    std::vector<platform::Rgb> entries = std::move(found->second);
    palettes_.erase(found);
    return entries;
}

}  // namespace fake
