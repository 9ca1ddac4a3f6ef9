#pragma once

#include "platform/form.h"

namespace capture {

// `resize`: a window that is never shown; its handle is the window of every captured bitmap.
class ResizeWindow : public platform::Form {
  public:
    explicit ResizeWindow(platform::Desktop& desktop);
};

}  // namespace capture
