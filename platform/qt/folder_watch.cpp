#include "platform/qt/folder_watch.h"

namespace qtdesk {

namespace {

// Long enough to gather the files a capture series writes in a row, short enough to look at once.
constexpr int kSettleMs = 200;

}  // namespace

FolderWatch::FolderWatch() {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    connect(&settle_, &QTimer::timeout, this, [this] {
        // A copy: the handler may watch another folder, which replaces this one.
        const std::function<void()> changed = changed_;
        if (changed)
            changed();
    });
}

void FolderWatch::watch(const QString& folder, std::function<void()> changed) {
    settle_.stop();
    if (const QStringList watched = watcher_.directories(); !watched.isEmpty())
        watcher_.removePaths(watched);
    changed_ = std::move(changed);
    if (!folder.isEmpty())
        watcher_.addPath(folder);
}

}  // namespace qtdesk
