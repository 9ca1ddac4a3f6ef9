#include "platform/qt/qt_session.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/conversions.h"
#include "platform/qt/single_instance.h"

namespace qtdesk {

QtSession::QtSession() : instance_(std::make_unique<SingleInstance>()) {}

QtSession::~QtSession() = default;

std::string QtSession::executableFolder() {
    return ss(QCoreApplication::applicationDirPath());
}

bool QtSession::previousInstance(const std::string& programName) {
    return !instance_->claim(qs(programName));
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

}  // namespace qtdesk
