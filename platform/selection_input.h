#pragma once

#include <optional>

namespace platform {

// One input event of a mouse selection, at the pointer's place in screen pixels.
struct SelectionEvent {
    enum class Kind {
        Press,    // the left button went down
        Move,     // the pointer moved
        Release,  // the left button went up
        Cancel,   // Esc: the user gives the selection up
        Other,    // a key, another button: swallowed by the selection
    };
    Kind kind = Kind::Other;
    int x = 0;
    int y = 0;
};

// All pointer and keyboard input of the screen, taken for a mouse selection: while it lives no
// window receives any, and it is given back when it goes. The outline it draws inverts what is
// on the screen, so drawing the same outline twice leaves the screen as it was.
class SelectionInput {
  public:
    virtual ~SelectionInput() = default;

    // Waits for the next event while the program's other events keep flowing; nothing when the
    // program is ending, and the selection must stop.
    virtual std::optional<SelectionEvent> next() = 0;
    // Inverts the lines from (left, top) to (right, top), (right, bottom), (left, bottom) and
    // back; every pixel of them once.
    virtual void invertOutline(int left, int top, int right, int bottom) = 0;
};

}  // namespace platform
