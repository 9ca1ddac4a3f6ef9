#pragma once

namespace e2e {

// True once a window manager owns the screen and says so the way EWMH asks: the root window's
// _NET_SUPPORTING_WM_CHECK names a window whose own _NET_SUPPORTING_WM_CHECK names itself. Kept
// apart from Qt: Xlib's macros clash with Qt's names.
bool windowManagerOwnsScreen();

}  // namespace e2e
