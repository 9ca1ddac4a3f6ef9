/*
 * Keeps the lists of live and loaded forms and a due time for each timer, fed by the calls that
 * forms and timers make as they change. The clock asks nextDue for a timer and reports its tick
 * through ticked, which sets the following due time from the current virtual time. Sizes of
 * maximised windows change only in settle.
 */
#include "tests/support/fake_windows.h"

#include <algorithm>
#include <utility>

#include "platform/form.h"

namespace fake {

namespace {

void erase(std::vector<platform::Form*>& forms, platform::Form& form) {
    forms.erase(std::remove(forms.begin(), forms.end(), &form), forms.end());
}

bool contains(const std::vector<platform::Form*>& forms, platform::Form* form) {
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

}  // namespace

platform::Form* FakeWindows::findForm(const std::string& name) const {
    for (platform::Form* form : loaded_) {
        if (form->name() == name)
            return form;
    }
    return nullptr;
}

void FakeWindows::formCreated(platform::Form& form) {
    live_.push_back(&form);
    loaded_.push_back(&form);
}

void FakeWindows::formUnloaded(platform::Form& form) {
    erase(loaded_, form);
}

void FakeWindows::formDestroyed(platform::Form& form) {
    erase(loaded_, form);
    erase(live_, form);
}

void FakeWindows::timerChanged(platform::Timer& timer) {
    // Intervals are in milliseconds and the clock in seconds: 1500 falls due 1.5 after now.
    due_[&timer] = time_.now + timer.interval() / 1000.0;
}

void FakeWindows::timerDestroyed(platform::Timer& timer) {
    due_.erase(&timer);
}

std::optional<std::pair<platform::Timer*, double>> FakeWindows::nextDue(double limit) const {
    std::optional<std::pair<platform::Timer*, double>> next;
    for (const auto& [timer, due] : due_) {
        // Stopped timers keep their entry in the map and are passed over here.
        if (timer->ticking() && due <= limit && (!next || due < next->second))
            next = std::pair{timer, due};
    }
    return next;
}

void FakeWindows::ticked(platform::Timer& timer) {
    due_[&timer] = time_.now + timer.interval() / 1000.0;
}

void FakeWindows::settle() {
    const auto [width, height] =
        maximisedInner_.value_or(std::pair{screen_.widthTwips(), screen_.heightTwips()});
    // A copy, because resize handlers may load or unload forms and so change loaded_ during the
    // loop.
    const auto forms = loaded_;
    for (platform::Form* form : forms) {
        // A handler of an earlier form may have unloaded this one.
        if (!contains(loaded_, form))
            continue;
        // A form that already has the size is skipped, so repeated calls don't run its resize
        // handling again.
        if (form->visible() && form->windowState() == platform::WindowState::Maximized &&
            (form->clientWidth() != width || form->clientHeight() != height)) {
            form->clientResized(width, height);
            // If the form's own resize handling unloaded it, the action stays for the next
            // maximised window.
            if (afterMaximisedSize_ && contains(loaded_, form))
                std::exchange(afterMaximisedSize_, nullptr)(*form);
        }
    }
}

}  // namespace fake
