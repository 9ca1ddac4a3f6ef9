#pragma once

#include <functional>

namespace platform {
class Screen;
}

namespace qtdesk {

// What the widgets of one form need of the host that renders it.
class FormLink {
  public:
    // Runs one delivery of input to the model: inside a dispatch scope of the form and only while
    // it is loaded. A failure in a handler is reported on stderr and the event dropped, never
    // thrown into Qt. Once the delivery returns, the form may be gone: nothing of the model may
    // be touched after it.
    virtual void deliver(const std::function<void()>& delivery) = 0;
    // True while the host writes the model into the widgets: their own signals must not echo
    // back.
    virtual bool updating() const = 0;
    // Places and sizes in twips become pixels at the screen's scale.
    virtual platform::Screen& screen() const = 0;

  protected:
    ~FormLink() = default;
};

}  // namespace qtdesk
