/*
 * Answers which of two windows lies higher by reading the stack as a list from bottom to top. Each
 * query opens a short connection of its own, tries the window manager's list first and falls back
 * to the server's window tree when that list is empty.
 */
#include "tests/e2e/support/x_stacking.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace e2e {

namespace {

std::vector<unsigned long> managedStack(Display* display) {
    // True means the atom is not created: where no client has ever used the name, the result is
    // None.
    const Atom property = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", True);
    if (property == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> windows;
    // Reads at most 4096 ids. The format check guards the cast below, which is valid only for
    // 32-bit items.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4096, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Format 32 comes as longs, whatever their size.
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        windows.assign(ids, ids + count);
    }
    if (data)
        XFree(data);
    return windows;
}

std::vector<unsigned long> serverStack(Display* display) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<unsigned long> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) &&
        children) {
        // XQueryTree lists children from bottom to top, the same order as the manager's list.
        windows.assign(children, children + count);
    }
    if (children)
        XFree(children);
    return windows;
}

}  // namespace

std::vector<unsigned long> stackingOrder() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    std::vector<unsigned long> windows = managedStack(display);
    if (windows.empty())
        windows = serverStack(display);
    XCloseDisplay(display);
    return windows;
}

bool stackedAbove(unsigned long upper, unsigned long lower) {
    const std::vector<unsigned long> stack = stackingOrder();
    const auto up = std::find(stack.begin(), stack.end(), upper);
    const auto low = std::find(stack.begin(), stack.end(), lower);
    // A window missing from the stack makes the answer false in either direction, as does
    // comparing a window with itself.
    return up != stack.end() && low != stack.end() && up > low;
}

}  // namespace e2e
