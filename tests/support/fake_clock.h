#pragma once

#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/session.h"
#include "tests/support/fake_windows.h"

namespace fake {

// A virtual clock that only waits (and the test) move, firing due timers in order.
class FakeClock : public platform::Clock {
  public:
    FakeClock(FakeWindows& windows, platform::Session& session, VirtualTime& time)
        : windows_(windows), session_(session), time_(time) {}

    // Moves the clock, firing due timers in order; stops early once the program is ending.
    void advance(double seconds);
    double now() const { return time_.now; }
    void setDateText(std::string text) { dateText_ = std::move(text); }

    std::string generalDateNow() override { return dateText_; }
    double elapsedSeconds() override { return time_.now; }
    bool wait(double seconds) override;
    void processEvents() override { windows_.settle(); }

  private:
    FakeWindows& windows_;
    platform::Session& session_;
    VirtualTime& time_;
    std::string dateText_ = "22/12/2026 10:00:00";
};

}  // namespace fake
