#pragma once

#include <optional>

#include "capture/capture_rect.h"
#include "platform/selection_input.h"

namespace capture {

// The rubber-band selection of `DragCaptureRect`: waits for a press of the left button, anchors
// the rectangle where the pointer is at the first move after it, follows the pointer with an
// inverted outline and ends at the release, which is not taken as a corner. The rectangle comes
// out ordered (left <= right, top <= bottom) and the outline is gone from the screen. Nothing
// when the user pressed Esc, or the program began to end during the selection; other keys are
// swallowed.
std::optional<CaptureRect> selectRectangle(platform::SelectionInput& input);

}  // namespace capture
