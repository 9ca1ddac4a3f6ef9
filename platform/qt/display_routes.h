#pragma once

namespace qtdesk {

// What the session is and what its compositor offers, as found at start.
struct WaylandOffers {
    bool session = false;      // WAYLAND_DISPLAY is set
    bool connected = false;    // and our own connection to the compositor was made
    bool dataControl = false;  // ext- or wlr-data-control
    bool screenCopy = false;   // zwlr-screencopy
};

enum class ClipboardRoute { X11, DataControl };
enum class ScreenRoute { X11, ScreenCopy, Portal };

// The clipboard goes through data control where the compositor has it; elsewhere (X11, GNOME,
// weston) through XWayland's selections, which such compositors keep in step themselves.
ClipboardRoute clipboardRoute(const WaylandOffers& offers);
// On Wayland the X server sees only X11 windows: the screen comes from the compositor's copy,
// else from the desktop portal. A Wayland display we cannot reach leaves X11 as the only route.
ScreenRoute screenRoute(const WaylandOffers& offers);

}  // namespace qtdesk
