#include "platform/x11/print_key_grabber.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <vector>

// Xlib last: its macros (None, Status) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace qtdesk {

namespace {

struct X11 {
    Display* display = nullptr;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
};

X11 x11() {
    auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!native || !native->display() || !native->connection())
        return {};
    return {native->display(), native->connection(),
            static_cast<xcb_window_t>(DefaultRootWindow(native->display()))};
}

// The modifier bit that Num Lock sets, wherever the keyboard map put it.
unsigned numLockMask(Display* display) {
    unsigned mask = 0;
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return 0;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int k = 0; k < map->max_keypermod; ++k) {
            if (numLock != 0 && map->modifiermap[modifier * map->max_keypermod + k] == numLock)
                mask = 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

// Print and Alt+Print under every combination of Num Lock and Caps Lock: a grab matches its
// modifiers exactly, and the lock keys would otherwise let the key slip past.
std::vector<std::uint16_t> grabbedModifiers(unsigned numLock) {
    std::vector<std::uint16_t> all;
    for (unsigned alt : {0u, static_cast<unsigned>(XCB_MOD_MASK_1)}) {
        for (unsigned locks :
             {0u, static_cast<unsigned>(XCB_MOD_MASK_LOCK), numLock, numLock | XCB_MOD_MASK_LOCK}) {
            all.push_back(static_cast<std::uint16_t>(alt | locks));
        }
    }
    return all;
}

}  // namespace

PrintKeyGrabber::PrintKeyGrabber(std::function<void(bool)> pressed) : pressed_(std::move(pressed)) {
    const X11 x = x11();
    if (!x.display)
        return;
    keycode_ = XKeysymToKeycode(x.display, XK_Print);
    numLockMask_ = numLockMask(x.display);
    if (keycode_ == 0)
        return;
    // Checked requests hand their error back here, where a program that holds the key already
    // answers BadAccess, instead of to Qt's general error reporting.
    grabbed_ = true;
    for (std::uint16_t modifiers : grabbedModifiers(numLockMask_)) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            x.connection, 0, x.root, modifiers, static_cast<xcb_keycode_t>(keycode_),
            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(x.connection, cookie)) {
            std::free(error);
            grabbed_ = false;
        }
    }
    if (!grabbed_) {
        ungrab();
        return;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

PrintKeyGrabber::~PrintKeyGrabber() {
    if (!grabbed_)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    ungrab();
}

void PrintKeyGrabber::ungrab() {
    const X11 x = x11();
    if (!x.connection)
        return;
    // Only our own grabs go: ungrabbing a key another client grabbed has no effect.
    for (std::uint16_t modifiers : grabbedModifiers(numLockMask_)) {
        xcb_ungrab_key(x.connection, static_cast<xcb_keycode_t>(keycode_), x.root, modifiers);
    }
    xcb_flush(x.connection);
}

bool PrintKeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->detail != keycode_ || key->event != x11().root)
        return false;
    if (type == XCB_KEY_PRESS) {
        const bool activeWindow = (key->state & XCB_MOD_MASK_1) != 0;
        // The capture may wait and show boxes: run it from the event loop, not inside the
        // dispatch of this event.
        QMetaObject::invokeMethod(
            this, [this, activeWindow] { pressed_(activeWindow); }, Qt::QueuedConnection);
    }
    return true;
}

}  // namespace qtdesk
