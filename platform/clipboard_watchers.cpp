/*
 * Keeps pointers to the watching controls and passes a clipboard change on to each.
 */
#include "platform/clipboard_watchers.h"

#include <algorithm>

#include "platform/control.h"

namespace platform {

void ClipboardWatchers::add(Control& watcher) {
    watchers_.push_back(&watcher);
}

void ClipboardWatchers::remove(Control& watcher) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), &watcher), watchers_.end());
}

void ClipboardWatchers::notify() {
    // Handlers may change watchers_, which would invalidate iterators of a loop over it.
    const auto watchers = watchers_;
    for (Control* watcher : watchers) {
        // Compares the pointer only, so a removed watcher is never dereferenced.
        if (std::find(watchers_.begin(), watchers_.end(), watcher) != watchers_.end())
            watcher->clipboardChanged();
    }
}

}  // namespace platform
