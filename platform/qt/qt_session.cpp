#include "platform/qt/qt_session.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/host/conversions.h"
#include "platform/qt/shutdown_watcher.h"
#include "platform/qt/single_instance.h"

namespace qtdesk {

QtSession::QtSession() : instance_(std::make_unique<SingleInstance>()) {}

QtSession::~QtSession() = default;

std::string QtSession::executableFolder() {
    return ss(QCoreApplication::applicationDirPath());
}

void QtSession::setRequestHandler(RequestServer::Handler handler) {
    instance_->setRequestHandler(std::move(handler));
}

bool QtSession::previousInstance(const std::string& programName) {
    if (instance_->claim(qs(programName)))
        return false;
    SingleInstance::raiseRunning(qs(programName));
    return true;
}

void QtSession::endProgram() {
    std::fflush(nullptr);
    std::_Exit(0);
}

void QtSession::quit() {
    if (ending_)
        return;
    ending_ = true;
    for (const auto& hook : hooks_)
        hook();
    // Leaves every running event loop: the waits and boxes below return, then the main loop.
    QCoreApplication::exit(0);
}

void QtSession::setShutdownHandler(std::function<void()> handler) {
    shutdownHandler_ = std::move(handler);
    // Only a program that handles the shutdown takes the signals: any other keeps their default,
    // which ends it.
    if (!shutdownWatcher_)
        shutdownWatcher_ = std::make_unique<ShutdownWatcher>([this] { shutDown(); });
}

void QtSession::shutDown() {
    if (ending_ || shuttingDown_)
        return;
    shuttingDown_ = true;
    for (const auto& hook : shutdownHooks_)
        hook();
    shutdownHandler_();
}

}  // namespace qtdesk
