#include "platform/x11/x11_outline_bars.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <string>

// Xlib last: its macros (None, Status) clash with Qt's names.
#include <X11/Xlib.h>

namespace qtdesk {

namespace {

// xcompmgr and its peers redraw within a frame or two of a change.
constexpr int kRedrawMs = 100;

}  // namespace

X11OutlineBars::X11OutlineBars(Display* display) : display_(display) {
    const int screen = DefaultScreen(display_);
    const Window root = RootWindow(display_, screen);
    tile_ =
        XCreatePixmap(display_, root, 2, 2, static_cast<unsigned>(DefaultDepth(display_, screen)));
    const GC gc = XCreateGC(display_, tile_, 0, nullptr);
    XSetForeground(display_, gc, BlackPixel(display_, screen));
    XFillRectangle(display_, tile_, gc, 0, 0, 2, 2);
    XSetForeground(display_, gc, WhitePixel(display_, screen));
    XDrawPoint(display_, tile_, gc, 0, 0);
    XDrawPoint(display_, tile_, gc, 1, 1);
    XFreeGC(display_, gc);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = tile_;
    attributes.override_redirect = True;
    for (unsigned long& bar : bars_) {
        bar = XCreateWindow(display_, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWBackPixmap | CWOverrideRedirect, &attributes);
    }
}

X11OutlineBars::~X11OutlineBars() {
    hide();
    for (unsigned long bar : bars_)
        XDestroyWindow(display_, bar);
    XFreePixmap(display_, tile_);
    XSync(display_, False);
}

bool X11OutlineBars::composited(Display* display) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False)) != None;
}

void X11OutlineBars::show(int left, int top, int right, int bottom) {
    const int x0 = std::min(left, right);
    const int y0 = std::min(top, bottom);
    const auto width = static_cast<unsigned>(std::max(left, right) - x0 + 1);
    const auto height = static_cast<unsigned>(std::max(top, bottom) - y0 + 1);
    XMoveResizeWindow(display_, bars_[0], x0, y0, width, 1);
    XMoveResizeWindow(display_, bars_[1], x0, std::max(top, bottom), width, 1);
    XMoveResizeWindow(display_, bars_[2], x0, y0, 1, height);
    XMoveResizeWindow(display_, bars_[3], std::max(left, right), y0, 1, height);
    for (unsigned long bar : bars_)
        XMapRaised(display_, bar);
    mapped_ = true;
    XSync(display_, False);
}

void X11OutlineBars::hide() {
    if (!mapped_)
        return;
    mapped_ = false;
    for (unsigned long bar : bars_)
        XUnmapWindow(display_, bar);
    XSync(display_, False);
    QEventLoop loop;
    QTimer::singleShot(kRedrawMs, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace qtdesk
