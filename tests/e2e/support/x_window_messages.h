#pragma once

namespace e2e {

// Messages a test sends as a user's window manager or its buttons would. Kept apart from Qt:
// Xlib's macros clash with Qt's names.

// Sends WM_DELETE_WINDOW to a window, as a window manager's close box does.
void sendDeleteWindow(unsigned long window);
// Asks the window manager to take a maximised window back to its normal size, as its maximise
// button does; without a window manager nobody answers.
void sendRestoreFromMaximized(unsigned long window);
// Asks the window manager to keep the window above the others, as a program that stays on top
// does; without a window manager nobody answers.
void sendKeepAbove(unsigned long window);

}  // namespace e2e
