#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/processes.h"
#include "platform/qt/window_search.h"

namespace qtdesk {

// Starts a command line without a shell: split as splitCommandLine says, the arguments after
// it, started detached. The process id, or nothing when the program cannot be started.
std::optional<qint64> startCommandLine(const QString& commandLine,
                                       const QStringList& arguments = {});

// The programs' top-level windows on the screen now: taken before a start, they tell which
// windows came after it.
std::vector<X11Session::TopLevel> topLevelWindows();

// Waits, processing events, for the window the started process shows (see
// Processes::activateTask), then activates it and waits for the focus to arrive. `before` lists
// the windows there were before the start. Nothing when no window comes within the limits (the
// whole wait, and the wait after the process ended), or when `stop` (asked at every look) says
// to give up.
std::optional<platform::ProgramWindow> activateProcessWindow(
    qint64 pid, const std::vector<X11Session::TopLevel>& before, StartedWindowSearch::Limits limits,
    const std::function<bool()>& stop = [] { return false; });

class KeySender;

// Types key notation ("^v", "%fo", "{ENTER}") into the focused window and waits until the X
// server has taken it; the window's program may not have processed it yet.
bool typeKeyNotation(KeySender& sender, const std::string& keys);
// Types the text literally the same way: "+" is a plus, "{" a brace.
bool typeLiteralText(KeySender& sender, const std::string& text);

}  // namespace qtdesk
