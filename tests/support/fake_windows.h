#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"
#include "platform/window_system.h"

namespace fake {

// The virtual time that the clock moves and the window system schedules timers on.
struct VirtualTime {
    double now = 0;
};

// The window system: which forms are loaded, and when their timers fall due on the virtual
// clock. A maximised window gets its inner size when events are processed, as a real window
// manager gives it.
class FakeWindows : public platform::WindowSystem {
  public:
    FakeWindows(platform::Screen& screen, const VirtualTime& time) : screen_(screen), time_(time) {}

    // The forms loaded now, in the order they were made.
    const std::vector<platform::Form*>& forms() const { return loaded_; }
    platform::Form* findForm(const std::string& name) const;
    // Forms made and not destroyed yet, loaded or not.
    std::size_t liveForms() const { return live_.size(); }
    // The inner size a maximised window gets; the whole screen until set.
    void setMaximisedInner(double width, double height) { maximisedInner_ = {width, height}; }
    // Runs once, right after the next maximised window has taken its inner size (and run its
    // resize handling): what a user does the moment the size arrives.
    void afterNextMaximisedSize(std::function<void(platform::Form&)> action) {
        afterMaximisedSize_ = std::move(action);
    }

    // The timer due first, at or before `limit`, and when; nothing when none is.
    std::optional<std::pair<platform::Timer*, double>> nextDue(double limit) const;
    // Called by the clock when it starts a timer's tick: the next one falls an interval later.
    void ticked(platform::Timer& timer);
    // Gives every visible maximised window its inner size.
    void settle();

    void formCreated(platform::Form& form) override;
    void formUnloaded(platform::Form& form) override;
    void formDestroyed(platform::Form& form) override;
    void timerChanged(platform::Timer& timer) override;
    void timerDestroyed(platform::Timer& timer) override;

  private:
    platform::Screen& screen_;
    const VirtualTime& time_;
    std::vector<platform::Form*> live_;
    std::vector<platform::Form*> loaded_;
    std::map<platform::Timer*, double> due_;
    std::optional<std::pair<double, double>> maximisedInner_;
    std::function<void(platform::Form&)> afterMaximisedSize_;
};

}  // namespace fake
