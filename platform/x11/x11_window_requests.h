#pragma once

#include <optional>

namespace qtdesk {

// The window that an X event asks to close (a WM_DELETE_WINDOW message of the WM_PROTOCOLS
// kind), given the xcb event Qt's native event filters receive; nothing for any other event.
std::optional<unsigned long> deleteWindowTarget(const void* xcbEvent);

// True while the window holds the keyboard focus, or nobody does since it went: the focus fell
// back to the screen's root (or to none) as the window was unmapped.
bool focusHeldOrDropped(unsigned long window);

// Gives the keyboard focus to the window when it is mapped and viewable; false when it is not
// (gone, or hidden meanwhile), and then the focus stays where it is.
bool giveInputFocus(unsigned long window);

}  // namespace qtdesk
