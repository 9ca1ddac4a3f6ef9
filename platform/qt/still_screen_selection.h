#pragma once

#include <QImage>
#include <deque>
#include <functional>
#include <memory>

#include "platform/selection_input.h"
#include "platform/session.h"

class QEventLoop;

namespace qtdesk {

class StillScreenWindow;

// The mouse selection where the X server sees only X11 windows (Wayland): a still picture of the
// whole screen, taken first, fills a window above everything, and the selection is made on it
// with the outline inverted in the picture. The window takes every press, move, release and key
// while it is up. When the selection goes, the picture is handed on, so the area chosen is cut
// from what the user saw.
class StillScreenSelection : public platform::SelectionInput {
  public:
    StillScreenSelection(const platform::Session& session, QImage still,
                         std::function<void(QImage)> handOn);
    ~StillScreenSelection() override;
    StillScreenSelection(const StillScreenSelection&) = delete;
    StillScreenSelection& operator=(const StillScreenSelection&) = delete;

    std::optional<platform::SelectionEvent> next() override;
    void invertOutline(int left, int top, int right, int bottom) override;

  private:
    void arrived(const platform::SelectionEvent& event);

    const platform::Session& session_;
    QImage still_;
    std::function<void(QImage)> handOn_;
    std::unique_ptr<StillScreenWindow> window_;
    std::deque<platform::SelectionEvent> events_;
    QEventLoop* waiting_ = nullptr;
};

}  // namespace qtdesk
