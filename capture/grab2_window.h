#pragma once

#include "platform/form.h"

namespace capture {

// `GRAB2`: the borderless full-screen window that shows the last captured picture and through
// which pictures are printed. Its date label sits on the picture's top-left corner.
class Grab2Window : public platform::Form {
  public:
    explicit Grab2Window(platform::Desktop& desktop);

    platform::Control& picture() const { return *picture_; }      // Picture1
    platform::Control& dateLabel() const { return *dateLabel_; }  // Label1
    platform::Timer& hideTimer() const { return *hideTimer_; }    // Timer1

    // Centres the picture box in the full-screen window; a picture larger than the screen gets
    // negative offsets and is cut on all sides.
    void centrePicture();

  private:
    platform::Control* picture_ = nullptr;
    platform::Control* dateLabel_ = nullptr;
    platform::Timer* hideTimer_ = nullptr;
};

}  // namespace capture
