#include "platform/timer.h"

#include "platform/desktop.h"

namespace platform {

Timer::Timer(Desktop& desktop, std::string name, int intervalMs, bool enabled)
    : desktop_(desktop), name_(std::move(name)), intervalMs_(intervalMs), enabled_(enabled) {
    desktop_.timerChanged(*this);
}

Timer::~Timer() {
    desktop_.timerDestroyed(*this);
}

void Timer::setInterval(int intervalMs) {
    if (intervalMs < 0)
        intervalMs = 0;
    intervalMs_ = intervalMs;
    desktop_.timerChanged(*this);
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    desktop_.timerChanged(*this);
}

void Timer::tick() {
    if (ticking() && onTick)
        onTick();
}

}  // namespace platform
