#pragma once

#include <array>

struct _XDisplay;

namespace qtdesk {

// The selection's outline as four thin windows, for a screen that a compositing manager draws:
// lines drawn on the root window would not show there, or would stay behind. The windows take
// no input and show a black and white tile, which stands out on any picture.
class X11OutlineBars {
  public:
    explicit X11OutlineBars(_XDisplay* display);
    ~X11OutlineBars();
    X11OutlineBars(const X11OutlineBars&) = delete;
    X11OutlineBars& operator=(const X11OutlineBars&) = delete;

    // True while a compositing manager draws the screen of this connection.
    static bool composited(_XDisplay* display);

    void show(int left, int top, int right, int bottom);
    // Takes the bars away and gives the compositing manager the time to draw the screen without
    // them, so that a grab that follows does not see them.
    void hide();

  private:
    _XDisplay* display_;
    unsigned long tile_ = 0;
    std::array<unsigned long, 4> bars_{};
    bool mapped_ = false;
};

}  // namespace qtdesk
