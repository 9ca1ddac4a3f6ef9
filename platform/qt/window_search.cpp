#include "platform/qt/window_search.h"

#include <algorithm>
#include <utility>

namespace qtdesk {

StartedWindowSearch::StartedWindowSearch(qint64 pid, std::vector<X11Session::TopLevel> before,
                                         qint64 self, Limits limits,
                                         std::function<bool(qint64, qint64)> descendantOf)
    : pid_(pid),
      before_(std::move(before)),
      self_(self),
      limits_(limits),
      descendantOf_(std::move(descendantOf)) {}

StartedWindowSearch::Verdict StartedWindowSearch::look(
    const std::vector<X11Session::TopLevel>& windows, bool running, qint64 elapsedMs) {
    if (const auto main = find(windows, X11Session::Role::Main)) {
        window_ = platform::ProgramWindow{*main, false};
        return Verdict::Found;
    }
    if (const auto dialog = find(windows, X11Session::Role::Dialog))
        window_ = platform::ProgramWindow{*dialog, true};
    else
        window_.reset();
    if (!running && !endedAtMs_)
        endedAtMs_ = elapsedMs;
    const bool late = elapsedMs >= limits_.timeoutMs ||
                      (endedAtMs_ && elapsedMs - *endedAtMs_ >= limits_.afterExitMs);
    return late ? Verdict::GaveUp : Verdict::Waiting;
}

bool StartedWindowSearch::isNew(const X11Session::TopLevel& window) const {
    return std::none_of(before_.begin(), before_.end(), [&window](const auto& old) {
        return old.id == window.id && old.pid == window.pid;
    });
}

std::optional<unsigned long> StartedWindowSearch::find(
    const std::vector<X11Session::TopLevel>& windows, X11Session::Role role) const {
    std::optional<unsigned long> newcomer;
    for (const X11Session::TopLevel& window : windows) {
        if (window.role != role || window.pid == self_)
            continue;
        if (window.pid && descendantOf_(*window.pid, pid_))
            return window.id;
        if (!newcomer && isNew(window))
            newcomer = window.id;
    }
    return newcomer;
}

}  // namespace qtdesk
