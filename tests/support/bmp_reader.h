#pragma once

#include <optional>
#include <string>

#include "platform/picture.h"

namespace fake {

// Reads back an uncompressed 24-bit BMP file as opaque 0xffRRGGBB pixels, for tests that check
// what was saved; nothing for any other file.
std::optional<platform::PictureData> readBmp24(const std::string& path);

}  // namespace fake
