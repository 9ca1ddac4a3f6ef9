#pragma once

#include <QImage>
#include <memory>

#include "platform/qt/display_routes.h"

namespace qtdesk {

class DataControlClipboard;
class PortalScreenshot;
class ScreenCopy;
class WaylandConnection;

// The compositor's side of a Wayland session: our own connection to it, its clipboard through
// data control where it has one, and the screen through its screen copy or the desktop portal.
// In an X11 session it holds nothing.
class WaylandSide {
  public:
    WaylandSide();
    ~WaylandSide();
    WaylandSide(const WaylandSide&) = delete;
    WaylandSide& operator=(const WaylandSide&) = delete;

    const WaylandOffers& offers() const { return offers_; }
    // The clipboard through data control; nullptr where its route is not taken.
    DataControlClipboard* clipboard() const { return clipboard_.get(); }
    // The whole screen through the screen route; null when it cannot be read.
    QImage grabScreen();

  private:
    WaylandOffers offers_;
    std::unique_ptr<WaylandConnection> connection_;
    std::unique_ptr<DataControlClipboard> clipboard_;
    std::unique_ptr<ScreenCopy> screenCopy_;
    std::unique_ptr<PortalScreenshot> portal_;
};

}  // namespace qtdesk
