#pragma once

#include <optional>
#include <vector>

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

    // What a program's top-level window is to the programs that look for it.
    enum class Role {
        Main,    // a normal window of its own: a document, a main window
        Dialog,  // a dialog, or a window that belongs to another (transient)
        Other,   // a tool bar, a notification, a splash screen: nothing to type into
    };
    struct TopLevel {
        unsigned long id = 0;
        std::optional<long> pid;  // _NET_WM_PID, where the program states it
        Role role = Role::Main;
    };
    // The mapped top-level windows of the programs: the clients inside window-manager frames,
    // or the root's children where no manager runs. Menus and pop-ups (override-redirect) are
    // no programs' windows and are left out.
    std::vector<TopLevel> topLevels();
    // The top-level window that holds the keyboard focus, or a window inside it; nothing when
    // the focus is on no program's window.
    std::optional<unsigned long> focusedTopLevel();
    // Raises the window and gives it the keyboard focus; through the window manager when one
    // runs, directly otherwise.
    bool activate(unsigned long window);

  private:
    _XDisplay* display_ = nullptr;
};

}  // namespace qtdesk
