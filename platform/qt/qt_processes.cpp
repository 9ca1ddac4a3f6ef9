#include "platform/qt/qt_processes.h"

#include <QApplication>
#include <QString>

#include "platform/qt/process_control.h"
#include "platform/x11/x11_queries.h"

namespace qtdesk {

namespace {

// A program as large as a paint program may take a while to show its first window.
constexpr int kWindowTimeoutMs = 15000;

}  // namespace

std::optional<int> QtProcesses::startProgram(const std::string& commandLine) {
    const auto pid = startCommandLine(QString::fromStdString(commandLine));
    if (!pid)
        return std::nullopt;
    return static_cast<int>(*pid);
}

bool QtProcesses::activateTask(int task) {
    if (session_.ending())
        return false;
    return activateProcessWindow(task, kWindowTimeoutMs, [this] { return session_.ending(); });
}

bool QtProcesses::sendKeys(const std::string& keys) {
    const bool sent = typeKeyNotation(keys_, keys);
    QApplication::processEvents();
    return sent;
}

bool QtProcesses::typeText(const std::string& text) {
    const bool sent = typeLiteralText(keys_, text);
    QApplication::processEvents();
    return sent;
}

std::optional<unsigned long> QtProcesses::focusedWindow() {
    return inputFocus();
}

void QtProcesses::beep() {
    QApplication::beep();
}

}  // namespace qtdesk
