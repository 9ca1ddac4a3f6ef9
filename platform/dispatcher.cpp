/*
 * Counts nested event deliveries and holds the forms handed over meanwhile; when the count falls
 * back to zero, the whole batch is destroyed.
 */
#include "platform/dispatcher.h"

#include "platform/form.h"

namespace platform {

Dispatcher::Dispatcher() = default;

Dispatcher::~Dispatcher() {
    depth_ = 0;
    destroyUnloaded();
}

Dispatcher::Scope::Scope(Dispatcher& dispatcher) : dispatcher_(dispatcher) {
    ++dispatcher_.depth_;
}

Dispatcher::Scope::~Scope() {
    if (--dispatcher_.depth_ == 0)
        dispatcher_.destroyUnloaded();
}

void Dispatcher::destroyLater(std::unique_ptr<Form> form) {
    unloaded_.push_back(std::move(form));
    if (depth_ == 0)
        destroyUnloaded();
}

void Dispatcher::destroyUnloaded() {
    // A destructor may unload further forms; they go in the next round.
    while (!unloaded_.empty()) {
        // Emptied through a local batch because a form's destructor may call destroyLater(), which
        // appends to unloaded_ while these forms are dying.
        auto forms = std::move(unloaded_);
        unloaded_.clear();
        forms.clear();
    }
}

}  // namespace platform
