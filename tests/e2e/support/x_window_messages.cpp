#include "tests/e2e/support/x_window_messages.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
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

bool pingAnswered(unsigned long window, int timeoutMs) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    // The answer goes to the root window; watching its substructure leaves the redirect to a
    // window manager that holds it.
    XSelectInput(display, root, SubstructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    static long serial = 1;
    const long stamp = ++serial;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool answered = false;
    while (!answered) {
        while (!answered && XPending(display) > 0) {
            XEvent reply;
            XNextEvent(display, &reply);
            answered = reply.type == ClientMessage && reply.xclient.message_type == protocols &&
                       reply.xclient.data.l[0] == static_cast<long>(ping) &&
                       reply.xclient.data.l[1] == stamp;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (answered || left.count() <= 0)
            break;
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left.count()));
    }
    XCloseDisplay(display);
    return answered;
}

}  // namespace e2e
