#pragma once

#include "platform/clipboard.h"

namespace qtdesk {

// The clipboard of the desktop the program runs on, X11's or Wayland's, with what the original
// platform did on PrtSc (whole screen) and Alt+PrtSc (active window): the picture goes onto the
// clipboard, and the watchers hear of it as of another program's copy.
class DesktopClipboard : public platform::Clipboard {
  public:
    virtual void copyScreen(bool activeWindow) = 0;
};

}  // namespace qtdesk
