#include "tests/e2e/support/x_window_messages.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace e2e {

namespace {

// One 32-bit field of a client message: an atom by name, or a number when the name is null.
struct Field {
    const char* atom;
    long number;
};

// Sends a client message about the window, to the window itself or, for the window manager,
// to the root window; on a connection of its own, closed once the message is on its way.
void sendClientMessage(unsigned long window, const char* type, std::initializer_list<Field> data,
                       bool toWindowManager) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    int slot = 0;
    for (const Field& field : data) {
        event.xclient.data.l[slot++] =
            field.atom ? static_cast<long>(XInternAtom(display, field.atom, False)) : field.number;
    }
    if (toWindowManager) {
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XSendEvent(display, window, False, NoEventMask, &event);
    }
    XFlush(display);
    XCloseDisplay(display);
}

}  // namespace

void sendDeleteWindow(unsigned long window) {
    sendClientMessage(window, "WM_PROTOCOLS", {{"WM_DELETE_WINDOW", 0}, {nullptr, CurrentTime}},
                      false);
}

void sendRestoreFromMaximized(unsigned long window) {
    // Remove (0) both maximised states, on an application's behalf (1).
    sendClientMessage(window, "_NET_WM_STATE",
                      {{nullptr, 0},
                       {"_NET_WM_STATE_MAXIMIZED_VERT", 0},
                       {"_NET_WM_STATE_MAXIMIZED_HORZ", 0},
                       {nullptr, 1}},
                      true);
}

void sendKeepAbove(unsigned long window) {
    // Add (1) the state, on an application's behalf (1).
    sendClientMessage(window, "_NET_WM_STATE",
                      {{nullptr, 1}, {"_NET_WM_STATE_ABOVE", 0}, {nullptr, 0}, {nullptr, 1}}, true);
}

}  // namespace e2e
