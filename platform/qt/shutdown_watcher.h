#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace qtdesk {

// Tells the program, on its event thread, that the platform is shutting it down: SIGTERM or
// SIGHUP, or the desktop session asking it to commit its data before the session ends. One per
// process, since a signal reaches the process and not an object.
class ShutdownWatcher : public QObject {
    Q_OBJECT

  public:
    explicit ShutdownWatcher(std::function<void()> onShutdown);
    ~ShutdownWatcher() override;
    ShutdownWatcher(const ShutdownWatcher&) = delete;
    ShutdownWatcher& operator=(const ShutdownWatcher&) = delete;

  private:
    void signalArrived();

    std::function<void()> onShutdown_;
    int fds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace qtdesk
