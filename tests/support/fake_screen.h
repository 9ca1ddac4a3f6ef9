#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/picture.h"
#include "platform/screen.h"
#include "tests/support/fake_selection.h"

namespace fake {

// A screen of pixels the test paints, at 15 twips per pixel; the bitmaps and palettes made from
// it are kept by handle until destroyed or handed to the clipboard.
class FakeScreen : public platform::Screen {
  public:
    void setSize(int width, int height) { size_ = {width, height}; }
    // Paints the screen: every pixel gets colour(x, y), 0xAARRGGBB. Unpainted, it is black.
    void paint(const std::function<std::uint32_t(int x, int y)>& colour);
    void setDepth(int bitsPerPixel, int planes, std::vector<platform::Rgb> systemPalette);
    // The bitmaps and palettes that the program still owns, and what they hold.
    std::vector<platform::BitmapHandle> liveBitmaps() const;
    std::vector<platform::PaletteHandle> livePalettes() const;
    platform::Picture bitmapPicture(platform::BitmapHandle bitmap) const;
    std::vector<platform::Rgb> paletteEntries(platform::PaletteHandle palette) const;
    // The areas grabbed, in order.
    const std::vector<platform::PixelRect>& grabs() const { return grabs_; }

    // The clipboard takes a bitmap and its palette over: they leave the program's tables.
    platform::Picture takeBitmap(platform::BitmapHandle bitmap);
    std::vector<platform::Rgb> takePalette(platform::PaletteHandle palette);

    platform::PixelSize pixels() override { return size_; }
    double twipsPerPixelX() override { return 15; }
    double twipsPerPixelY() override { return 15; }
    int bitsPerPixel() override { return bitsPerPixel_; }
    int planes() override { return planes_; }
    std::vector<platform::Rgb> systemPalette(int count) override;
    platform::BitmapHandle grab(const platform::PixelRect& area) override;
    platform::PaletteHandle createPalette(const std::vector<platform::Rgb>& entries) override;
    void destroyBitmap(platform::BitmapHandle bitmap) override { bitmaps_.erase(bitmap); }
    void destroyPalette(platform::PaletteHandle palette) override { palettes_.erase(palette); }
    std::unique_ptr<platform::SelectionInput> takeSelectionInput() override {
        return selection.take();
    }

    FakeSelection selection;

  private:
    platform::PixelSize size_{1024, 768};
    std::vector<std::uint32_t> pixels_;
    int bitsPerPixel_ = 24;
    int planes_ = 1;
    std::vector<platform::Rgb> systemPalette_;
    std::map<platform::BitmapHandle, platform::Picture> bitmaps_;
    std::map<platform::PaletteHandle, std::vector<platform::Rgb>> palettes_;
    std::uint32_t nextHandle_ = 1;
    std::vector<platform::PixelRect> grabs_;
};

}  // namespace fake
