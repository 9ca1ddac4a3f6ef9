#pragma once

#include <memory>
#include <utility>

#include "platform/form.h"

namespace platform {

// The owner's hold on a form that comes and goes: load() makes it, unload() (or the form's own
// Form::unload, from any of its handlers) empties the hold at once and leaves the form to the
// dispatcher, which destroys it once the event being dispatched has returned. Empty while the
// form is not loaded; never moved, since the form reports back to it.
template <typename T>
class Loaded final : private FormOwner {
  public:
    Loaded() = default;
    ~Loaded() { unload(); }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;

    // Unloads the form held so far, then makes a new one.
    template <typename... Args>
    T& load(Args&&... args) {
        unload();
        form_ = std::make_unique<T>(std::forward<Args>(args)...);
        own(*form_, this);
        return *form_;
    }
    void unload() {
        if (form_)
            form_->unload();
    }

    T* get() const { return form_.get(); }
    T* operator->() const { return form_.get(); }
    T& operator*() const { return *form_; }
    explicit operator bool() const { return form_ != nullptr; }

  private:
    std::unique_ptr<Form> release() override { return std::move(form_); }

    std::unique_ptr<T> form_;
};

}  // namespace platform
