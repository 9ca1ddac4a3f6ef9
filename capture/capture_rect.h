#pragma once

namespace capture {

// The predefined capture area, in screen pixels.
struct CaptureRect {
    int left = 100;
    int top = 75;
    int right = 200;
    int bottom = 175;
    friend bool operator==(const CaptureRect&, const CaptureRect&) = default;
};

}  // namespace capture
