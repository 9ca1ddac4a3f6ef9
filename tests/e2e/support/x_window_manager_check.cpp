/*
 * Reads the same window property twice over a short-lived connection, first from the root window
 * and then from the window named there, and compares the answers. The second read matters because
 * a property on the root can outlast the program that set it.
 */
#include "tests/e2e/support/x_window_manager_check.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>

namespace e2e {

namespace {

// The window a window's _NET_SUPPORTING_WM_CHECK names; a window that has gone since it was
// named gives an error that only says so.
std::optional<Window> checkWindowOf(Display* display, Window window) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // The handler is process-wide, and Xlib's default one would end the process on a stale window.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    XSync(display, False);
    XSetErrorHandler(previous);
    std::optional<Window> named;
    // A missing property also returns Success, with type None, so the status alone proves nothing.
    if (status == Success && type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    return named;
}

}  // namespace

bool windowManagerOwnsScreen() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const std::optional<Window> check = checkWindowOf(display, DefaultRootWindow(display));
    const bool owned = check && checkWindowOf(display, *check) == check;
    XCloseDisplay(display);
    return owned;
}

}  // namespace e2e
