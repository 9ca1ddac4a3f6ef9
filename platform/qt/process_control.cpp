#include "platform/qt/process_control.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <algorithm>

#include "common/key_notation.h"
#include "platform/qt/command_line.h"
#include "platform/x11/key_sender.h"
#include "platform/x11/x11_windows.h"

namespace qtdesk {

namespace {

// How often the window list and the focus are looked at while waiting.
constexpr int kPollMs = 25;
// After the window has appeared, the focus follows within this time or not at all.
constexpr int kFocusTimeoutMs = 2000;

// The state letter and the parent of a process, from /proc (after the name in parentheses).
struct ProcessStat {
    char state = '?';
    qint64 parent = 0;
};

std::optional<ProcessStat> processStat(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = file.readAll();
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(end + 2).split(' ');
    if (fields.size() < 2 || fields[0].isEmpty())
        return std::nullopt;
    return ProcessStat{fields[0][0], fields[1].toLongLong()};
}

// A process that ended but was not reaped yet (no reaper runs in some containers) is a zombie.
bool running(qint64 pid) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    const auto stat = processStat(pid);
    return !stat || stat->state != 'Z';
}

// Launchers (a script that starts the real program) leave the window to a descendant.
bool descendantOf(qint64 pid, qint64 ancestor) {
    constexpr int kMaxDepth = 32;
    for (int depth = 0; depth < kMaxDepth && pid > 1; ++depth) {
        if (pid == ancestor)
            return true;
        const auto stat = processStat(pid);
        if (!stat)
            return false;
        pid = stat->parent;
    }
    return false;
}

void pause() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
    QThread::msleep(kPollMs);
}

}  // namespace

std::optional<qint64> startCommandLine(const QString& commandLine, const QStringList& extra) {
    QStringList arguments = splitCommandLine(commandLine, isStartableProgram);
    if (arguments.isEmpty())
        return std::nullopt;
    arguments += extra;
    const QString program = arguments.takeFirst();
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid))
        return std::nullopt;
    return pid;
}

std::vector<X11Session::TopLevel> topLevelWindows() {
    return X11Session().topLevels();
}

std::optional<platform::ProgramWindow> activateProcessWindow(
    qint64 pid, const std::vector<X11Session::TopLevel>& before, StartedWindowSearch::Limits limits,
    const std::function<bool()>& stop) {
    X11Session session;
    if (!session.ok())
        return std::nullopt;
    StartedWindowSearch search(pid, before, QCoreApplication::applicationPid(), limits,
                               descendantOf);
    QElapsedTimer clock;
    clock.start();
    while (search.look(session.topLevels(), running(pid), clock.elapsed()) ==
           StartedWindowSearch::Verdict::Waiting) {
        if (stop())
            return std::nullopt;
        pause();
    }
    const std::optional<platform::ProgramWindow> found = search.window();
    if (stop() || !found || !session.activate(found->id))
        return std::nullopt;
    // The focus may go to a dialog that came with the window, which is the caller's to judge.
    const auto arrived = [&] {
        const auto focus = session.focusedTopLevel();
        if (!focus)
            return false;
        if (*focus == found->id)
            return true;
        const std::vector<X11Session::TopLevel> windows = session.topLevels();
        return std::any_of(windows.begin(), windows.end(), [&](const X11Session::TopLevel& w) {
            return w.id == *focus && search.isNew(w);
        });
    };
    QDeadlineTimer focusDeadline(kFocusTimeoutMs);
    while (!arrived()) {
        if (focusDeadline.hasExpired() || stop())
            return std::nullopt;
        pause();
    }
    return found;
}

bool typeKeyNotation(KeySender& sender, const std::string& keys) {
    const auto strokes = common::parseKeyNotation(keys);
    return strokes && sender.send(*strokes);
}

bool typeLiteralText(KeySender& sender, const std::string& text) {
    const auto strokes = common::literalKeyStrokes(text);
    return strokes && sender.send(*strokes);
}

}  // namespace qtdesk
