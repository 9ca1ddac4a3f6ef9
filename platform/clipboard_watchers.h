#pragma once

#include <vector>

namespace platform {

class Control;

// The clipboard watcher controls of a desktop, told of a change one after another.
class ClipboardWatchers {
  public:
    void add(Control& watcher);
    void remove(Control& watcher);
    // A watcher's handler may run nested event loops in which watchers come and go: each is told
    // only while it is still watching.
    void notify();

  private:
    std::vector<Control*> watchers_;
};

}  // namespace platform
