#include <QApplication>
#include <QString>

#include "platform/qt/process_control.h"
#include "platform/qt/qt_desktop.h"

namespace qtdesk {

namespace {

// A program as large as a paint program may take a while to show its first window.
constexpr int kWindowTimeoutMs = 15000;

}  // namespace

std::optional<int> QtDesktop::startProgram(const std::string& commandLine) {
    const auto pid = startCommandLine(QString::fromStdString(commandLine));
    if (!pid)
        return std::nullopt;
    return static_cast<int>(*pid);
}

bool QtDesktop::activateTask(int task) {
    return activateProcessWindow(task, kWindowTimeoutMs);
}

bool QtDesktop::sendKeys(const std::string& keys) {
    const bool sent = typeKeyNotation(keys);
    QApplication::processEvents();
    return sent;
}

void QtDesktop::beep() {
    QApplication::beep();
}

}  // namespace qtdesk
