#pragma once

#include <vector>

namespace e2e {

// The top-level windows from the bottom of the stack to its top: as the window manager stacks
// its clients (_NET_CLIENT_LIST_STACKING), or without one, the root window's children in the X
// server's own order. Kept apart from Qt: Xlib's macros clash with Qt's names.
std::vector<unsigned long> stackingOrder();

// True when both windows are in the stack and `upper` lies above `lower`.
bool stackedAbove(unsigned long upper, unsigned long lower);

}  // namespace e2e
