#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace qtdesk {

// Starts a command line without a shell: split as splitCommandLine says, started detached.
// The process id, or nothing when the program cannot be started.
std::optional<qint64> startCommandLine(const QString& commandLine);

// Waits, processing events, until the process shows a window, then activates it and waits for
// the focus to arrive. False when no window comes within the time, the process ends first, or
// `stop` (asked at every look) says to give up.
bool activateProcessWindow(
    qint64 pid, int timeoutMs, const std::function<bool()>& stop = [] { return false; });

class KeySender;

// Types key notation ("^v", "%fo", "{ENTER}") into the focused window and waits until the X
// server has taken it; the window's program may not have processed it yet.
bool typeKeyNotation(KeySender& sender, const std::string& keys);
// Types the text literally the same way: "+" is a plus, "{" a brace.
bool typeLiteralText(KeySender& sender, const std::string& text);

}  // namespace qtdesk
