#pragma once

#include "platform/desktop.h"

namespace platform {
class Form;
}

namespace capture {

// A captured bitmap with the palette it was taken with. The record owns both until ReleaseBmp
// destroys them, CopyBmp moves them on, or Bmp2Clip hands them to the clipboard; the window is
// never owned.
struct BitmapRecord {
    platform::BitmapHandle bitmap = 0;
    platform::PaletteHandle palette = 0;
    // The hidden window `resize`, owner of the clipboard while Bmp2Clip writes.
    const platform::Form* window = nullptr;
};

}  // namespace capture
