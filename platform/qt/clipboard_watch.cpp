/*
 * Forwards Qt's clipboard signal to the registered controls unless this program owns the
 * clipboard; notify can also be called directly and skips that test.
 */
#include "platform/qt/clipboard_watch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "platform/control.h"

namespace qtdesk {

ClipboardWatch::ClipboardWatch() {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ClipboardWatch::changed);
}

void ClipboardWatch::add(platform::Control& watcher) {
    // The pointer is not owned, so a control must be removed before it is destroyed.
    watchers_.push_back(&watcher);
}

void ClipboardWatch::remove(platform::Control& watcher) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), &watcher), watchers_.end());
}

void ClipboardWatch::changed() {
    if (QGuiApplication::clipboard()->ownsClipboard())
        return;
    notify();
}

void ClipboardWatch::notify() {
    // A watcher's handler may run nested event loops in which watchers come and go.
    const auto watchers = watchers_;
    for (platform::Control* watcher : watchers) {
        // The live list is asked before the copied pointer is used, so a watcher removed by an
        // earlier handler is skipped.
        if (std::find(watchers_.begin(), watchers_.end(), watcher) != watchers_.end()) {
            watcher->clipboardChanged();
        }
    }
}

}  // namespace qtdesk
