#pragma once

#include "platform/picture.h"

namespace viewer {

// The viewer's icon, drawn once: a framed landscape, 32 x 32 pixels.
platform::Picture viewerIcon();

}  // namespace viewer
