#pragma once

#include <functional>
#include <string>

namespace platform {

class Desktop;

// A window timer: ticks every interval while enabled; an interval of 0 never ticks. The desktop
// schedules the ticks, on the one user-interface thread.
class Timer {
  public:
    Timer(Desktop& desktop, std::string name, int intervalMs = 0, bool enabled = false);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    int interval() const { return intervalMs_; }
    bool enabled() const { return enabled_; }
    bool ticking() const { return enabled_ && intervalMs_ > 0; }

    void setInterval(int intervalMs);
    void setEnabled(bool enabled);

    // Called by the desktop when the timer falls due.
    void tick();
    std::function<void()> onTick;

  private:
    Desktop& desktop_;
    std::string name_;
    int intervalMs_;
    bool enabled_;
};

}  // namespace platform
