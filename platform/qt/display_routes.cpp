/*
 * Picks the clipboard and screen routes from the session flags alone. Without a session or a
 * connection both are X11, whatever the other flags say.
 */
#include "platform/qt/display_routes.h"

namespace qtdesk {

ClipboardRoute clipboardRoute(const WaylandOffers& offers) {
    return offers.session && offers.connected && offers.dataControl ? ClipboardRoute::DataControl
                                                                    : ClipboardRoute::X11;
}

ScreenRoute screenRoute(const WaylandOffers& offers) {
    if (!offers.session || !offers.connected)
        return ScreenRoute::X11;
    return offers.screenCopy ? ScreenRoute::ScreenCopy : ScreenRoute::Portal;
}

}  // namespace qtdesk
