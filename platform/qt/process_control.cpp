#include "platform/qt/process_control.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include "common/key_notation.h"
#include "platform/qt/key_sender.h"
#include "platform/qt/x11_windows.h"

namespace qtdesk {

namespace {

// How often the window list and the focus are looked at while waiting.
constexpr int kPollMs = 25;
// After the window has appeared, the focus follows within this time or not at all.
constexpr int kFocusTimeoutMs = 2000;

bool running(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

void pause() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
    QThread::msleep(kPollMs);
}

}  // namespace

std::optional<qint64> startCommandLine(const QString& commandLine) {
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return std::nullopt;
    const QString program = arguments.takeFirst();
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid))
        return std::nullopt;
    return pid;
}

bool activateProcessWindow(qint64 pid, int timeoutMs) {
    X11Session session;
    if (!session.ok())
        return false;
    QDeadlineTimer deadline(timeoutMs);
    std::optional<unsigned long> window;
    while (!(window = session.windowOfProcess(static_cast<long>(pid)))) {
        if (deadline.hasExpired() || !running(pid))
            return false;
        pause();
    }
    if (!session.activate(*window))
        return false;
    QDeadlineTimer focusDeadline(kFocusTimeoutMs);
    while (!session.hasFocus(*window)) {
        if (focusDeadline.hasExpired())
            return false;
        pause();
    }
    return true;
}

bool typeKeyNotation(const std::string& keys) {
    const auto strokes = common::parseKeyNotation(keys);
    if (!strokes)
        return false;
    X11Session session;
    return session.ok() && sendKeyStrokes(session.display(), *strokes);
}

}  // namespace qtdesk
