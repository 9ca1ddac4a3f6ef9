#pragma once

#include <memory>
#include <vector>

namespace platform {

class Form;

// Keeps unloaded forms alive while events are dispatched. Every path that delivers an event to a
// form opens a Scope; a form unloaded meanwhile (from its own handler, a timer tick, a nested
// wait or a message box) is destroyed only when the outermost scope closes, so no handler and no
// dispatch path ever returns into a destroyed form.
class Dispatcher {
  public:
    Dispatcher();
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    class [[nodiscard]] Scope {
      public:
        explicit Scope(Dispatcher& dispatcher);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Dispatcher& dispatcher_;
    };

    // Takes an unloaded form and destroys it once no event is being dispatched (at once when
    // none is).
    void destroyLater(std::unique_ptr<Form> form);

  private:
    void destroyUnloaded();

    int depth_ = 0;
    std::vector<std::unique_ptr<Form>> unloaded_;
};

}  // namespace platform
