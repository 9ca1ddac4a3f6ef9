/*
 * Steps virtual time from one due timer to the next up to a target, and lets the ending of the
 * session cut the run short, which wait() reports as false.
 */
#include "tests/support/fake_clock.h"

#include <algorithm>

#include "platform/timer.h"

namespace fake {

void FakeClock::advance(double seconds) {
    const double target = time_.now + seconds;
    while (!session_.ending()) {
        const auto next = windows_.nextDue(target);
        if (!next)
            break;
        time_.now = std::max(time_.now, next->second);
        windows_.ticked(*next->first);
        next->first->tick();
    }
    // An ended session leaves the clock at the last tick, short of the target.
    if (!session_.ending())
        time_.now = std::max(time_.now, target);
}

bool FakeClock::wait(double seconds) {
    if (session_.ending())
        return false;
    advance(seconds);
    return !session_.ending();
}

}  // namespace fake
