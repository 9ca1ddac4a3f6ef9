#pragma once

#include <string>

#include "platform/picture.h"

namespace platform {

// Saves the picture as a 24-bit Windows bitmap. The bytes are written beside the target and
// renamed over it, so a failed save (a full disk, a folder that went away) leaves an older file
// of that name as it was.
bool writeBmpFile(const Picture& picture, const std::string& path);

}  // namespace platform
