/*
 * Recognises a request to close a window among raw X events and looks up or moves the keyboard
 * focus, all on the connection that Qt itself uses. Each call asks Qt for that connection and
 * returns nothing or false when Qt does not run on X11.
 */
#include "platform/x11/x11_window_requests.h"

#include <xcb/xcb.h>
#include <QGuiApplication>

// Xlib last: its macros (None, Status) clash with Qt's names.
#include <X11/Xlib.h>

namespace qtdesk {

namespace {

Display* display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

}  // namespace

std::optional<unsigned long> deleteWindowTarget(const void* xcbEvent) {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The top bit marks an event that a client sent, as a close request is: 0xa1 masked gives
    // 0x21, a client message.
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return std::nullopt;
    Display* dpy = display();
    if (!dpy)
        return std::nullopt;
    const auto* message = static_cast<const xcb_client_message_event_t*>(xcbEvent);
    // Only-if-exists: a server that never heard of the names sends no such message.
    static const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", True);
    static const Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", True);
    if (message->format != 32 || protocols == None || message->type != protocols ||
        message->data.data32[0] != deleteWindow) {
        return std::nullopt;
    }
    return message->window;
}

bool focusHeldOrDropped(unsigned long window) {
    Display* dpy = display();
    if (!dpy)
        return false;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    return focus == window || focus == None || focus == PointerRoot ||
           focus == DefaultRootWindow(dpy);
}

bool giveInputFocus(unsigned long window) {
    Display* dpy = display();
    if (!dpy || window == None)
        return false;
    XWindowAttributes attributes{};
    // XSetInputFocus raises a BadMatch error for a window that is not viewable, so the state is
    // asked first.
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XSetInputFocus(dpy, window, RevertToPointerRoot, CurrentTime);
    XFlush(dpy);
    return true;
}

}  // namespace qtdesk
