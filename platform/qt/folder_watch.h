#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace qtdesk {

// Watches one folder's entries through the system's file-change notices (inotify): no work while
// nothing changes. A burst of changes, a capture series being written, is reported once after
// it settles for a moment.
class FolderWatch : public QObject {
  public:
    FolderWatch();

    void watch(const QString& folder, std::function<void()> changed);

  private:
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::function<void()> changed_;
};

}  // namespace qtdesk
