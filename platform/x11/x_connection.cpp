/*
 * Opens a private xcb connection with a 1 by 1 input-only window on the first screen, and caches
 * the atoms it looks up there.
 */
#include "platform/x11/x_connection.h"

namespace qtdesk {

XConnection::XConnection() {
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, so the error is asked for; window_ then stays
    // 0, which is what ok() tests, and the destructor still has something to disconnect.
    if (xcb_connection_has_error(connection_))
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_window_t window = xcb_generate_id(connection_);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    window_ = window;
}

XConnection::~XConnection() {
    xcb_disconnect(connection_);
}

xcb_atom_t XConnection::atom(const QByteArray& name) {
    if (const auto found = atoms_.find(name); found != atoms_.end())
        return found->second;
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr));
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    atoms_[name] = value;
    return value;
}

}  // namespace qtdesk
