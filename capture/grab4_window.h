#pragma once

#include "platform/form.h"

namespace capture {

// `grab4`: the text viewer, one editable multi-line box that fills the window and shows the text
// captured since start-up. Edits are not kept anywhere.
class Grab4Window : public platform::Form {
  public:
    explicit Grab4Window(platform::Desktop& desktop);

    platform::Control& text() const { return *text_; }  // Text1

  private:
    platform::Control* text_ = nullptr;
};

}  // namespace capture
