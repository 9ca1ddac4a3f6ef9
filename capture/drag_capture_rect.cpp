#include "capture/drag_capture_rect.h"

#include <utility>

namespace capture {

using Kind = platform::SelectionEvent::Kind;

namespace {

// The outline on the screen: drawn when made, drawn once more (which erases it) before it moves
// and when it goes, so no way out of the selection leaves a line behind.
class Outline {
  public:
    Outline(platform::SelectionInput& input, int x, int y) : input_(input), rect_{x, y, x, y} {
        draw();
    }
    ~Outline() { draw(); }
    Outline(const Outline&) = delete;
    Outline& operator=(const Outline&) = delete;

    void moveCorner(int x, int y) {
        draw();
        rect_.right = x;
        rect_.bottom = y;
        draw();
    }
    const CaptureRect& rect() const { return rect_; }

  private:
    void draw() { input_.invertOutline(rect_.left, rect_.top, rect_.right, rect_.bottom); }

    platform::SelectionInput& input_;
    CaptureRect rect_;
};

CaptureRect ordered(CaptureRect rect) {
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
    return rect;
}

}  // namespace

std::optional<CaptureRect> selectRectangle(platform::SelectionInput& input) {
    // The next event, or nothing when the selection ends without a rectangle.
    const auto next = [&input]() -> std::optional<platform::SelectionEvent> {
        std::optional<platform::SelectionEvent> event = input.next();
        if (event && event->kind == Kind::Cancel)
            return std::nullopt;
        return event;
    };
    std::optional<platform::SelectionEvent> event;
    do {
        event = next();
        if (!event)
            return std::nullopt;
    } while (event->kind != Kind::Press);
    // A release before the first move is not lost: it ends the selection right after that move,
    // with a rectangle of no width and no height.
    bool released = false;
    do {
        event = next();
        if (!event)
            return std::nullopt;
        released = released || event->kind == Kind::Release;
    } while (event->kind != Kind::Move);
    Outline outline(input, event->x, event->y);
    while (!released) {
        event = next();
        if (!event)
            return std::nullopt;
        if (event->kind == Kind::Move)
            outline.moveCorner(event->x, event->y);
        released = event->kind == Kind::Release;
    }
    return ordered(outline.rect());
}

}  // namespace capture
