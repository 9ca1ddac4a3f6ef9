#include "platform/qt/shutdown_watcher.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <stdexcept>

namespace qtdesk {

namespace {

// A signal handler may only write to a descriptor: it passes the signal to the event loop
// through a socket pair, and the handler there does the work.
int signalWriteFd = -1;

constexpr int kShutdownSignals[] = {SIGTERM, SIGHUP};

void onSignal(int) {
    const char byte = 1;
    // Nothing can be done in a signal handler about a full socket: one byte waiting is enough.
    [[maybe_unused]] const ssize_t written = ::write(signalWriteFd, &byte, 1);
}

}  // namespace

ShutdownWatcher::ShutdownWatcher(std::function<void()> onShutdown)
    : onShutdown_(std::move(onShutdown)) {
    if (signalWriteFd >= 0)
        throw std::logic_error("one shutdown watcher per process");
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0)
        throw std::runtime_error("no socket pair for the shutdown signals");
    signalWriteFd = fds_[0];
    notifier_ = new QSocketNotifier(fds_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ShutdownWatcher::signalArrived);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kShutdownSignals)
        ::sigaction(signal, &action, nullptr);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { onShutdown_(); });
    }
}

ShutdownWatcher::~ShutdownWatcher() {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kShutdownSignals)
        ::sigaction(signal, &action, nullptr);
    signalWriteFd = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void ShutdownWatcher::signalArrived() {
    // Several signals may have come meanwhile: one shutdown answers them all.
    char bytes[16];
    ssize_t got = 0;
    do {
        got = ::read(fds_[1], bytes, sizeof bytes);
    } while (got > 0);
    onShutdown_();
}

}  // namespace qtdesk
