#pragma once

#include <vector>

#include "platform/form.h"
#include "platform/geometry.h"

namespace viewer {

// A control's place as fractions of the window's inner area, measured once at start-up.
struct LayoutRatios {
    float widthRatio = 0;
    float heightRatio = 0;
    float topRatio = 0;
    float leftRatio = 0;
};

// One record per control, in the form's control order. Controls whose height the system fixes
// (the drive list) keep a height ratio of 0.
std::vector<LayoutRatios> recordLayout(const platform::Form& form, double innerWidth,
                                       double innerHeight);

// Moves every control but the picture boxes to its ratios of the inner area; the drive list's
// height is left to the system.
void applyLayout(platform::Form& form, const std::vector<LayoutRatios>& ratios, double innerWidth,
                 double innerHeight);

// The thumbnail fit: a frame resized about its centre to a picture of outer size pw x ph,
// measured against the reference box rw x rh. Sizes that cannot be measured (a reference box of
// nothing in a minimised window, an empty picture) leave the frame as it is.
platform::RectTwips fitThumbnail(const platform::RectTwips& frame, double pw, double ph, double rw,
                                 double rh);

}  // namespace viewer
