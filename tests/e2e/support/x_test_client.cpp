/*
 * Acts as a second X client beside the programs under test: it paints known patterns, presses keys
 * and observes grabs, selections and key events. One connection serves every method, and they
 * share its event queue, so a method that drains the queue also discards events another might have
 * counted. Xlib buffers requests and reports errors late; the methods therefore end changes with
 * XSync, after which other clients can see the result.
 */
#include "tests/e2e/support/x_test_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>

namespace e2e {

namespace {

Display* dpy(void* display) {
    return static_cast<Display*>(display);
}

// Xlib's error handler receives no user pointer, so the result has to pass through a variable at
// file scope.
bool grabFailed = false;

// Returning lets the program carry on, where Xlib's default handler would exit. Errors other than
// BadAccess are ignored while this handler is installed.
int noteError(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess)
        grabFailed = true;
    return 0;
}

}  // namespace

XTestClient::XTestClient() : display_(XOpenDisplay(nullptr)) {
    if (!display_)
        throw std::runtime_error("no X display");
    int errorBase = 0;
    // Extension events are numbered from a base that the server assigns; `timePrintToClipboard`
    // needs it to recognise the selection event.
    if (!XFixesQueryExtension(dpy(display_), &fixesEventBase_, &errorBase)) {
        throw std::runtime_error("no XFixes");
    }
}

XTestClient::~XTestClient() {
    Display* d = dpy(display_);
    for (unsigned long pixmap : pixmaps_)
        XFreePixmap(d, pixmap);
    XCloseDisplay(d);
}

int XTestClient::screenWidth() const {
    return DisplayWidth(dpy(display_), DefaultScreen(dpy(display_)));
}

int XTestClient::screenHeight() const {
    return DisplayHeight(dpy(display_), DefaultScreen(dpy(display_)));
}

namespace {

// A 24-bit pixmap holding the pattern.
Pixmap patternPixmap(Display* d, int width, int height, const Pattern& pattern) {
    const int screen = DefaultScreen(d);
    const Window root = RootWindow(d, screen);
    // The default depth is used because a window's background pixmap must have the same depth as
    // the window.
    const unsigned depth = static_cast<unsigned>(DefaultDepth(d, screen));
    const Pixmap pixmap =
        XCreatePixmap(d, root, static_cast<unsigned>(width), static_cast<unsigned>(height), depth);
    XImage* image =
        XCreateImage(d, DefaultVisual(d, screen), depth, ZPixmap, 0, nullptr,
                     static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    // Allocated with malloc because XDestroyImage below frees the data together with the image. At
    // 32 bits per pixel, a row of 1280 pixels takes 5120 bytes.
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) *
                                                 static_cast<std::size_t>(height)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            XPutPixel(image, x, y, pattern(x, y));
    }
    const GC gc = XCreateGC(d, pixmap, 0, nullptr);
    XPutImage(d, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XFreeGC(d, gc);
    XDestroyImage(image);
    return pixmap;
}

}  // namespace

void XTestClient::paintRoot(const Pattern& pattern) {
    Display* d = dpy(display_);
    const Window root = DefaultRootWindow(d);
    const Pixmap pixmap = patternPixmap(d, screenWidth(), screenHeight(), pattern);
    pixmaps_.push_back(pixmap);
    XSetWindowBackgroundPixmap(d, root, pixmap);
    // A compositing manager draws the desktop from the pixmap this property names.
    const Atom rootPixmap = XInternAtom(d, "_XROOTPMAP_ID", False);
    // Xlib takes format 32 data as an array of longs, which is why the address of the `Pixmap`
    // itself can be passed.
    XChangeProperty(d, root, rootPixmap, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pixmap), 1);
    // A new background is not drawn by itself; clearing the root makes the server paint it.
    XClearWindow(d, root);
    XSync(d, False);
}

unsigned long XTestClient::showWindow(int x, int y, int width, int height, const Pattern& pattern) {
    Display* d = dpy(display_);
    const Pixmap pixmap = patternPixmap(d, width, height, pattern);
    pixmaps_.push_back(pixmap);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = pixmap;
    // Placed exactly where asked: no window manager moves it.
    attributes.override_redirect = True;
    const Window window =
        XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixmap | CWOverrideRedirect, &attributes);
    XMapRaised(d, window);
    XSync(d, False);
    return window;
}

// Writes the root property that a window manager normally maintains, so a program that reads it
// sees this window as active. Neither focus nor stacking changes.
void XTestClient::setActiveWindow(unsigned long window) {
    Display* d = dpy(display_);
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    const unsigned long value = window;
    XChangeProperty(d, DefaultRootWindow(d), active, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(d, False);
}

bool XTestClient::grabPrintKey() {
    Display* d = dpy(display_);
    grabFailed = false;
    XErrorHandler previous = XSetErrorHandler(noteError);
    // Modifier mask 0 grabs Print alone, not Alt+Print. If another client already holds that grab,
    // the server answers BadAccess; a successful grab lasts until this connection closes.
    XGrabKey(d, XKeysymToKeycode(d, XK_Print), 0, DefaultRootWindow(d), False, GrabModeAsync,
             GrabModeAsync);
    // The error arrives asynchronously, so the round trip must finish before the old handler is
    // put back and the flag is read.
    XSync(d, False);
    XSetErrorHandler(previous);
    return !grabFailed;
}

double XTestClient::timePrintToClipboard(bool withAlt, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    Display* d = dpy(display_);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    // Subscribing comes before the press, or a quick owner change could be missed.
    XFixesSelectSelectionInput(d, DefaultRootWindow(d), clipboard,
                               XFixesSetSelectionOwnerNotifyMask);
    XSync(d, False);
    // Whatever owner changes came before the press do not count.
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
    }
    const KeyCode print = XKeysymToKeycode(d, XK_Print);
    const KeyCode alt = XKeysymToKeycode(d, XK_Alt_L);
    if (withAlt)
        XTestFakeKeyEvent(d, alt, True, CurrentTime);
    XTestFakeKeyEvent(d, print, True, CurrentTime);
    XFlush(d);
    // The clock starts once the press has been sent, so the time covers the program's reaction and
    // not the preparation.
    const auto pressed = Clock::now();
    XTestFakeKeyEvent(d, print, False, CurrentTime);
    if (withAlt)
        XTestFakeKeyEvent(d, alt, False, CurrentTime);
    XFlush(d);
    const auto end = pressed + std::chrono::duration<double>(timeoutSeconds);
    // A negative value means that no owner change has been seen yet, and is also what the caller
    // gets on a timeout.
    double seconds = -1;
    while (seconds < 0 && Clock::now() < end) {
        while (seconds < 0 && XPending(d) > 0) {
            XEvent event;
            XNextEvent(d, &event);
            if (event.type == fixesEventBase_ + XFixesSelectionNotify) {
                seconds = std::chrono::duration<double>(Clock::now() - pressed).count();
            }
        }
        if (seconds < 0) {
            // Sleeps until the server sends something, but for 10 ms at most, so that the deadline
            // is checked again even when nothing arrives.
            pollfd fd{ConnectionNumber(d), POLLIN, 0};
            ::poll(&fd, 1, 10);
        }
    }
    XFixesSelectSelectionInput(d, DefaultRootWindow(d), clipboard, 0);
    XSync(d, False);
    return seconds;
}

bool XTestClient::compositorRunning() {
    Display* d = dpy(display_);
    // The owner of this selection is the compositor of one screen; for screen 0 the name is
    // "_NET_WM_CM_S0".
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(d));
    return XGetSelectionOwner(d, XInternAtom(d, name.c_str(), False)) != None;
}

bool XTestClient::pointerGrabbed() {
    Display* d = dpy(display_);
    // The only way to learn of another client's grab is to try one. A successful attempt is
    // released at once, and results other than AlreadyGrabbed count as not grabbed.
    const int result = XGrabPointer(d, DefaultRootWindow(d), False, ButtonPressMask, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess)
        XUngrabPointer(d, CurrentTime);
    XSync(d, False);
    return result == AlreadyGrabbed;
}

void XTestClient::watchKeys(unsigned long window) {
    Display* d = dpy(display_);
    // The window must be viewable by now, because the server refuses to focus one that is not.
    XSelectInput(d, window, KeyPressMask);
    XSetInputFocus(d, window, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    // Throws away key presses already queued, so that the next count starts from zero.
    keysReceived();
}

int XTestClient::keysReceived() {
    Display* d = dpy(display_);
    // The round trip brings in events the server has already sent. Reading them empties the queue,
    // so each call counts only the presses since the previous one.
    XSync(d, False);
    int keys = 0;
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        keys += event.type == KeyPress ? 1 : 0;
    }
    return keys;
}

bool XTestClient::keyboardTypes(unsigned long keysym) {
    auto* display = static_cast<Display*>(display_);
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    // Asked of the server each time: Xlib's own copy of the map lags behind its changes.
    KeySym* map =
        XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    if (!map)
        return false;
    // The map holds `perCode` symbols for each keycode: codes 8 to 255 with 7 symbols each make
    // 248 * 7 = 1736 entries.
    const int count = (last - first + 1) * perCode;
    const bool found = std::find(map, map + count, keysym) != map + count;
    XFree(map);
    return found;
}

}  // namespace e2e
