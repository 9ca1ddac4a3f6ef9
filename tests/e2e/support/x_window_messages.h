#pragma once

namespace e2e {

// Sends WM_DELETE_WINDOW to a window, as a window manager's close box does. Kept apart from Qt:
// Xlib's macros clash with Qt's names.
void sendDeleteWindow(unsigned long window);

}  // namespace e2e
