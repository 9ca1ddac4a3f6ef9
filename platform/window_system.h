#pragma once

namespace platform {

class Form;
class Timer;

// Renders forms and schedules their timers. A form announces itself when it is made, when it is
// unloaded (its window goes at once and no more input reaches it) and when it is destroyed, which
// may come later: see Form::unload.
class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    virtual void formCreated(Form& form) = 0;
    virtual void formUnloaded(Form& form) = 0;
    virtual void formDestroyed(Form& form) = 0;
    // The timer's interval or enabled state changed: the next tick falls one interval from now.
    virtual void timerChanged(Timer& timer) = 0;
    // The timer never ticks again.
    virtual void timerDestroyed(Timer& timer) = 0;
};

}  // namespace platform
