/*
 * Keeps the window system in step with a timer: construction and the setters announce the new
 * state, and detaching withdraws the timer for good, after which setters only store their values.
 * A due tick runs the handler inside the form's dispatch scope.
 */
#include "platform/timer.h"

#include "platform/desktop.h"
#include "platform/form.h"

namespace platform {

Timer::Timer(Form& form, std::string name, int intervalMs, bool enabled)
    : form_(form), name_(std::move(name)), intervalMs_(intervalMs), enabled_(enabled) {
    form_.desktop().windows().timerChanged(*this);
}

Timer::~Timer() {
    detach();
}

void Timer::detach() {
    // Unloading the form and the destructor both lead here; the flag lets the window system hear
    // of the end once.
    if (!attached_)
        return;
    attached_ = false;
    form_.desktop().windows().timerDestroyed(*this);
}

void Timer::setInterval(int intervalMs) {
    if (intervalMs < 0)
        intervalMs = 0;
    intervalMs_ = intervalMs;
    if (attached_)
        form_.desktop().windows().timerChanged(*this);
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (attached_)
        form_.desktop().windows().timerChanged(*this);
}

void Timer::tick() {
    if (!ticking() || !onTick || !form_.loaded())
        return;
    const auto scope = form_.dispatchScope();
    onTick();
}

}  // namespace platform
