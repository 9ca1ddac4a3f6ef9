#pragma once

#include <functional>
#include <optional>

struct _XDisplay;

namespace qtdesk {

// A connection of our own to the X server for finding, activating and typing into other
// programs' windows; Qt's connection stays untouched. X errors on it (a window that vanished
// meanwhile) fail the call instead of ending the program.
class X11Session {
  public:
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool ok() const { return display_ != nullptr; }
    _XDisplay* display() const { return display_; }

    // A mapped top-level window whose process (_NET_WM_PID) is one of `ours`.
    std::optional<unsigned long> windowOfProcess(const std::function<bool(long)>& ours);
    // Raises the window and gives it the keyboard focus; through the window manager when one
    // runs, directly otherwise.
    bool activate(unsigned long window);
    // True when the focus is on the window or inside it.
    bool hasFocus(unsigned long window);

  private:
    _XDisplay* display_ = nullptr;
};

}  // namespace qtdesk
