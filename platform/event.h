#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

namespace platform {

// One event of a form, a control, a menu item or a timer, with its one handler. Each program
// says in one place who handles which event; a second handler would silently take the first
// one's place, so it is refused at once as the wiring fault it is.
template <typename... Args>
class Event {
  public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Throws std::logic_error when the event has a handler already.
    template <typename Handler>
    void connect(Handler&& handler) {
        if (handler_)
            throw std::logic_error("an event of the form has a handler already");
        handler_ = std::forward<Handler>(handler);
    }

    explicit operator bool() const { return static_cast<bool>(handler_); }
    void operator()(Args... args) const { handler_(std::forward<Args>(args)...); }

  private:
    std::function<void(Args...)> handler_;
};

}  // namespace platform
