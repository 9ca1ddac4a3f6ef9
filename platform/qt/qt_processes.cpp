#include "platform/qt/qt_processes.h"

#include <QApplication>
#include <QString>

#include "platform/qt/process_control.h"

namespace qtdesk {

namespace {

// A program as large as an office suite may take a while to show its first window on a busy
// machine. A launcher that handed the request to a running instance has ended by then; the
// instance shows the window within the shorter time, as does a program the launcher left
// running.
constexpr StartedWindowSearch::Limits kWindowLimits{30000, 10000};

}  // namespace

std::optional<int> QtProcesses::startProgram(const std::string& commandLine,
                                             const std::vector<std::string>& arguments) {
    QStringList extra;
    for (const std::string& argument : arguments)
        extra.append(QString::fromStdString(argument));
    std::vector<X11Session::TopLevel> before = topLevelWindows();
    const auto pid = startCommandLine(QString::fromStdString(commandLine), extra);
    if (!pid)
        return std::nullopt;
    const int task = static_cast<int>(*pid);
    windowsBefore_[task] = std::move(before);
    return task;
}

std::optional<platform::ProgramWindow> QtProcesses::activateTask(int task) {
    const auto entry = windowsBefore_.find(task);
    const std::vector<X11Session::TopLevel> before =
        entry == windowsBefore_.end() ? std::vector<X11Session::TopLevel>{} : entry->second;
    if (entry != windowsBefore_.end())
        windowsBefore_.erase(entry);
    if (session_.ending())
        return std::nullopt;
    return activateProcessWindow(task, before, kWindowLimits, [this] { return session_.ending(); });
}

bool QtProcesses::sendKeys(const std::string& keys) {
    const bool sent = typeKeyNotation(keys_, keys);
    // Handles pending events before returning, so keys that reach this program's own windows can
    // take effect first.
    QApplication::processEvents();
    return sent;
}

bool QtProcesses::typeText(const std::string& text) {
    const bool sent = typeLiteralText(keys_, text);
    QApplication::processEvents();
    return sent;
}

std::optional<unsigned long> QtProcesses::focusedWindow() {
    return windows_.focusedTopLevel();
}

void QtProcesses::beep() {
    QApplication::beep();
}

}  // namespace qtdesk
