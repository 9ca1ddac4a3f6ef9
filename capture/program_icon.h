#pragma once

#include "platform/picture.h"

namespace capture {

// The program's icon, drawn once: a camera on a blue ground, 32 x 32 pixels.
platform::Picture programIcon();

}  // namespace capture
