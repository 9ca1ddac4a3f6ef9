#pragma once

#include <string>

#include "platform/event.h"

namespace platform {

class Form;

// A window timer: ticks every interval while enabled; an interval of 0 never ticks. The window
// system schedules the ticks, on the one user-interface thread. A timer belongs to its form and
// never ticks once the form is unloaded.
class Timer {
  public:
    Timer(Form& form, std::string name, int intervalMs = 0, bool enabled = false);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    int interval() const { return intervalMs_; }
    bool enabled() const { return enabled_; }
    bool ticking() const { return attached_ && enabled_ && intervalMs_ > 0; }

    void setInterval(int intervalMs);
    void setEnabled(bool enabled);

    // Called by the window system when the timer falls due.
    void tick();
    Event<> onTick;

  private:
    friend class Form;
    // The form was unloaded: the window system lets go of the timer.
    void detach();

    Form& form_;
    std::string name_;
    int intervalMs_;
    bool enabled_;
    bool attached_ = true;
};

}  // namespace platform
