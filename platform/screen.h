#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/selection_input.h"

namespace platform {

// Bitmaps and palettes are objects of the desktop, named by handle; 0 names none. Handles are
// never reused within a run.
using BitmapHandle = std::uint32_t;
using PaletteHandle = std::uint32_t;

// The screen: its size and depth, and grabs of its pixels into bitmaps.
class Screen {
  public:
    virtual ~Screen() = default;

    virtual PixelSize pixels() = 0;
    virtual double twipsPerPixelX() = 0;
    virtual double twipsPerPixelY() = 0;
    virtual int bitsPerPixel() = 0;
    virtual int planes() = 0;
    // The first `count` entries of the system palette.
    virtual std::vector<Rgb> systemPalette(int count) = 0;
    // A new bitmap holding the screen's pixels in the area; pixels outside the screen come out
    // black. 0 when it cannot be made.
    virtual BitmapHandle grab(const PixelRect& area) = 0;
    // A new palette; 0 when the platform makes none (no entries).
    virtual PaletteHandle createPalette(const std::vector<Rgb>& entries) = 0;
    // Destroying 0, or an object that the clipboard owns, does nothing.
    virtual void destroyBitmap(BitmapHandle bitmap) = 0;
    virtual void destroyPalette(PaletteHandle palette) = 0;
    // Takes all pointer and keyboard input of the screen for a mouse selection; nullptr when
    // another program holds it.
    virtual std::unique_ptr<SelectionInput> takeSelectionInput() = 0;

    double widthTwips() { return pixels().width * twipsPerPixelX(); }
    double heightTwips() { return pixels().height * twipsPerPixelY(); }
};

}  // namespace platform
