#include "platform/qt/wayland_side.h"

#include <QDeadlineTimer>

#include "platform/wayland/data_control_clipboard.h"
#include "platform/wayland/portal_screenshot.h"
#include "platform/wayland/screen_copy.h"
#include "platform/wayland/wayland_connection.h"

namespace qtdesk {

namespace {

// The compositor copies the screen at its next frame; the portal may first start a back end.
constexpr int kScreenCopyMs = 3000;
constexpr int kPortalMs = 10000;

}  // namespace

WaylandSide::WaylandSide() {
    offers_.session = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!offers_.session)
        return;
    connection_ = std::make_unique<WaylandConnection>();
    offers_.connected = connection_->ok();
    if (!offers_.connected)
        return;
    screenCopy_ = std::make_unique<ScreenCopy>(*connection_);
    offers_.screenCopy = screenCopy_->available();
    clipboard_ = DataControlClipboard::create(*connection_);
    offers_.dataControl = clipboard_ != nullptr;
    if (clipboardRoute(offers_) != ClipboardRoute::DataControl)
        clipboard_.reset();
    if (screenRoute(offers_) == ScreenRoute::Portal)
        portal_ = std::make_unique<PortalScreenshot>();
}

WaylandSide::~WaylandSide() = default;

QImage WaylandSide::grabScreen() {
    switch (screenRoute(offers_)) {
        case ScreenRoute::ScreenCopy:
            return screenCopy_->grab(QDeadlineTimer(kScreenCopyMs));
        case ScreenRoute::Portal:
            return portal_->grab(QDeadlineTimer(kPortalMs));
        case ScreenRoute::X11:
            break;
    }
    return {};
}

}  // namespace qtdesk
