#pragma once

#include <string>

namespace platform {

// Time, and the waits that keep events flowing meanwhile.
class Clock {
  public:
    virtual ~Clock() = default;

    // The local date and time in the system's general date format.
    virtual std::string generalDateNow() = 0;
    // Monotonic seconds, for waits that must not care about the clock being set.
    virtual double elapsedSeconds() = 0;
    // Waits while events keep being processed; a handler run meanwhile may close windows. False
    // when the program is ending (at once, or as soon as it began to end during the wait): the
    // caller stops there.
    [[nodiscard]] virtual bool wait(double seconds) = 0;
    virtual void processEvents() = 0;
};

}  // namespace platform
