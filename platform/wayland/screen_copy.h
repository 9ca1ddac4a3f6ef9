#pragma once

#include <QDeadlineTimer>
#include <QImage>

namespace qtdesk {

class WaylandConnection;

// What the compositor's outputs show, copied by the compositor into memory of ours through
// zwlr-screencopy-v1 (wlroots compositors): the windows of every program, Wayland's included.
class ScreenCopy {
  public:
    explicit ScreenCopy(WaylandConnection& connection) : connection_(connection) {}

    // The compositor offers screen copies.
    bool available() const;
    // The whole desktop, each output at its place; null when an output could not be copied in
    // time.
    QImage grab(const QDeadlineTimer& deadline);

  private:
    WaylandConnection& connection_;
};

}  // namespace qtdesk
