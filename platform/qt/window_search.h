#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

#include "platform/processes.h"
#include "platform/x11/x11_windows.h"

namespace qtdesk {

// Tells, look after look at the screen's top-level windows, which window a started program
// shows. Its own window or a descendant's counts first (a launcher script leaves the window to
// the program it starts); else any window that was not there before the start, as a launcher
// may hand the request to a running instance and end at once. The looking program's own
// windows never count. A main window ends the search; a dialog alone is kept while the search
// waits on, as the main window may follow once it is answered.
class StartedWindowSearch {
  public:
    struct Limits {
        int timeoutMs;    // from the start
        int afterExitMs;  // from the first look that finds the started process ended
    };
    // `before`: the windows there were before the start. The server gives the number of a
    // window that went to the next one made, so a window is known by its number and process.
    StartedWindowSearch(qint64 pid, std::vector<X11Session::TopLevel> before, qint64 self,
                        Limits limits,
                        std::function<bool(qint64 process, qint64 ancestor)> descendantOf);

    enum class Verdict { Found, Waiting, GaveUp };
    // One look: the windows now, whether the started process still runs, and the time since the
    // search began.
    Verdict look(const std::vector<X11Session::TopLevel>& windows, bool running, qint64 elapsedMs);
    // The window found: the main window, or after giving up the dialog seen last.
    const std::optional<platform::ProgramWindow>& window() const { return window_; }
    // True for a window that was not there before the start.
    bool isNew(const X11Session::TopLevel& window) const;

  private:
    std::optional<unsigned long> find(const std::vector<X11Session::TopLevel>& windows,
                                      X11Session::Role role) const;

    qint64 pid_;
    std::vector<X11Session::TopLevel> before_;
    qint64 self_;
    Limits limits_;
    std::function<bool(qint64, qint64)> descendantOf_;
    std::optional<qint64> endedAtMs_;
    std::optional<platform::ProgramWindow> window_;
};

}  // namespace qtdesk
