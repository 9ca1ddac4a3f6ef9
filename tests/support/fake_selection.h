#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/selection_input.h"

namespace fake {

// An outline as the selection drew it: left, top, right, bottom.
using Outline = std::tuple<int, int, int, int>;

// The mouse selection of the fake screen: the test queues the events the user makes; the outlines
// drawn are recorded, and what is still inverted on the screen can be read. When the queued
// events run out, the selection hears that the program is ending.
class FakeSelection {
  public:
    void queue(std::vector<platform::SelectionEvent> events);
    // The next attempt to take the input fails, as when another program holds the pointer.
    void refuseNext() { refuse_ = true; }

    const std::vector<Outline>& outlinesDrawn() const { return drawn_; }
    // True while an outline shows: one that was drawn an odd number of times.
    bool outlineShown() const;
    // True while the input is taken.
    bool held() const { return held_; }

    std::unique_ptr<platform::SelectionInput> take();

  private:
    class Input;

    std::deque<platform::SelectionEvent> events_;
    std::vector<Outline> drawn_;
    std::map<Outline, int> inverted_;
    bool refuse_ = false;
    bool held_ = false;
};

}  // namespace fake
