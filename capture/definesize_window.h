#pragma once

#include <optional>
#include <string>

#include "capture/capture_rect.h"
#include "platform/form.h"

namespace capture {

// `definesize`: the four boxes in which the user types the predefined capture area, around a
// picture of the area with arrows that say which distance each box holds.
class DefinesizeWindow : public platform::Form {
  public:
    explicit DefinesizeWindow(platform::Desktop& desktop);

    static constexpr double kDesignWidth = 6690;
    static constexpr double kDesignHeight = 5940;

    // Loading: centred on the screen, captioned, the boxes showing the area.
    void showArea(const std::string& title, const CaptureRect& rect);
    // The area as typed, each field from its box.
    struct TypedArea {
        std::optional<CaptureRect> rect;      // nothing when a box holds no 32-bit number
        platform::Control* badBox = nullptr;  // then the first such box,
        const char* badField = "";            // and the field it holds: "top", "left", ...
    };
    TypedArea typedRect() const;

    platform::Control& doneButton() const { return *done_; }  // Command1

  private:
    void addControls();

    platform::Control* top_ = nullptr;
    platform::Control* left_ = nullptr;
    platform::Control* right_ = nullptr;
    platform::Control* bottom_ = nullptr;
    platform::Control* done_ = nullptr;
};

// A box's text as a 32-bit integer: a decimal number, rounded to the nearest integer with halves
// going to the even neighbour; nothing when it is no number or lies outside the 32-bit range.
std::optional<int> boxNumber(const std::string& text);

}  // namespace capture
