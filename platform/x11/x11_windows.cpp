#include "platform/x11/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace qtdesk {

namespace {

int errors = 0;

int countError(Display*, XErrorEvent*) {
    ++errors;
    return 0;
}

// Collects X errors of the calls made in its lifetime instead of letting Xlib end the process.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display) : display_(display) {
        XSync(display_, False);
        errors = 0;
        previous_ = XSetErrorHandler(countError);
    }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool failed() {
        XSync(display_, False);
        return errors != 0;
    }

  private:
    Display* display_;
    XErrorHandler previous_;
};

std::optional<long> cardinalProperty(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success) {
        return std::nullopt;
    }
    std::optional<long> value;
    if (data && type == XA_CARDINAL && format == 32 && count == 1) {
        value = *reinterpret_cast<long*>(data);
    }
    if (data)
        XFree(data);
    return value;
}

std::vector<Window> children(Display* display, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (!XQueryTree(display, window, &root, &parent, &list, &count))
        return result;
    result.assign(list, list + count);
    if (list)
        XFree(list);
    return result;
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Window managers put a frame or two around each top-level window.
constexpr int kFrameDepth = 3;

std::optional<Window> findWindow(Display* display, Window parent, Atom pidAtom,
                                 const std::function<bool(long)>& ours, int depth) {
    for (Window child : children(display, parent)) {
        if (!viewable(display, child))
            continue;
        const auto pid = cardinalProperty(display, child, pidAtom);
        if (pid && ours(*pid))
            return child;
        if (depth > 1) {
            if (auto found = findWindow(display, child, pidAtom, ours, depth - 1))
                return found;
        }
    }
    return std::nullopt;
}

}  // namespace

X11Session::X11Session() : display_(XOpenDisplay(nullptr)) {}

X11Session::~X11Session() {
    if (display_)
        XCloseDisplay(display_);
}

std::optional<unsigned long> X11Session::windowOfProcess(const std::function<bool(long)>& ours) {
    if (!display_)
        return std::nullopt;
    ErrorTrap trap(display_);
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    const auto window =
        findWindow(display_, DefaultRootWindow(display_), pidAtom, ours, kFrameDepth);
    if (trap.failed())
        return std::nullopt;
    return window;
}

bool X11Session::activate(unsigned long window) {
    if (!display_)
        return false;
    ErrorTrap trap(display_);
    const Window root = DefaultRootWindow(display_);
    const Atom wmCheck = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
    bool managed = false;
    if (wmCheck != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        managed = XGetWindowProperty(display_, root, wmCheck, 0, 1, False, XA_WINDOW, &type,
                                     &format, &count, &after, &data) == Success &&
                  count == 1;
        if (data)
            XFree(data);
    }
    if (managed) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // from a pager: window managers honour it unconditionally
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        XRaiseWindow(display_, window);
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    }
    return !trap.failed();
}

bool X11Session::hasFocus(unsigned long window) {
    if (!display_)
        return false;
    ErrorTrap trap(display_);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    // The focus may sit on a child of the window (toolkits focus an inner window).
    for (Window w = focus; w != 0 && w != DefaultRootWindow(display_);) {
        if (w == window)
            return !trap.failed();
        Window root = 0;
        Window parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, w, &root, &parent, &list, &count))
            break;
        if (list)
            XFree(list);
        w = parent;
    }
    return false;
}

}  // namespace qtdesk
