#include "platform/x11/x11_queries.h"

#include <QGuiApplication>

// Xlib last: its macros (None, Status) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qtdesk {

namespace {

Display* display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// A CARDINAL or WINDOW property of 32-bit items, at most `count` of them.
std::vector<unsigned long> longProperty(Display* dpy, Window window, const char* name, Atom type,
                                        long count) {
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(dpy, name, False);
    std::vector<unsigned long> values;
    if (XGetWindowProperty(dpy, window, atom, 0, count, False, type, &actualType, &format, &items,
                           &after, &data) == Success &&
        data) {
        if (actualType == type && format == 32) {
            // Xlib hands 32-bit items as longs.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + items);
        }
        XFree(data);
    }
    return values;
}

}  // namespace

std::optional<unsigned long> inputFocus() {
    Display* dpy = display();
    if (!dpy)
        return std::nullopt;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    return focus;
}

std::optional<QRect> activeWindowRect() {
    Display* dpy = display();
    if (!dpy)
        return std::nullopt;
    const Window root = DefaultRootWindow(dpy);
    const auto active = longProperty(dpy, root, "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
    if (active.empty() || active[0] == None)
        return std::nullopt;
    const Window window = active[0];
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = None;
    if (!XTranslateCoordinates(dpy, window, root, 0, 0, &x, &y, &child))
        return std::nullopt;
    QRect rect(x, y, attributes.width, attributes.height);
    // left, right, top, bottom
    const auto frame = longProperty(dpy, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (frame.size() == 4) {
        rect.adjust(-static_cast<int>(frame[0]), -static_cast<int>(frame[2]),
                    static_cast<int>(frame[1]), static_cast<int>(frame[3]));
    }
    return rect;
}

std::optional<QMargins> frameExtents(unsigned long window) {
    Display* dpy = display();
    if (!dpy)
        return std::nullopt;
    // left, right, top, bottom
    const auto e = longProperty(dpy, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (e.size() != 4)
        return std::nullopt;
    return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                    static_cast<int>(e[3]));
}

bool windowManagerRuns() {
    Display* dpy = display();
    if (!dpy)
        return false;
    const auto check =
        longProperty(dpy, DefaultRootWindow(dpy), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    if (check.empty() || check[0] == None)
        return false;
    // A manager that died leaves the root's property naming a window that is gone or not its own.
    const auto self = longProperty(dpy, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    return !self.empty() && self[0] == check[0];
}

std::vector<common::Rgb> systemColours(int count) {
    Display* dpy = display();
    if (!dpy || count <= 0)
        return {};
    const int cells = DisplayCells(dpy, DefaultScreen(dpy));
    std::vector<XColor> colours(static_cast<std::size_t>(std::min(count, cells)));
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i].pixel = i;
    XQueryColors(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), colours.data(),
                 static_cast<int>(colours.size()));
    std::vector<common::Rgb> entries(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        entries[i] = {static_cast<std::uint8_t>(colours[i].red >> 8),
                      static_cast<std::uint8_t>(colours[i].green >> 8),
                      static_cast<std::uint8_t>(colours[i].blue >> 8)};
    }
    return entries;
}

bool clipboardWithoutOwner() {
    Display* dpy = display();
    return dpy && XGetSelectionOwner(dpy, XInternAtom(dpy, "CLIPBOARD", False)) == None;
}

}  // namespace qtdesk
