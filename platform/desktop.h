#pragma once

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/dispatcher.h"
#include "platform/file_service.h"
#include "platform/help.h"
#include "platform/printing.h"
#include "platform/processes.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/window_system.h"

namespace platform {

// The services one desktop offers.
struct DesktopParts {
    WindowSystem& windows;
    Clipboard& clipboard;
    Screen& screen;
    Dialogs& dialogs;
    Printing& printing;
    Processes& processes;
    Files& files;
    Help& help;
    Clock& clock;
    Session& session;
};

// Everything the programs take from the operating system, one service at a time, so that a
// feature names only what it uses. The real desktop is built on Qt and X11, the tests use a
// scripted fake; both implement the same parts. All calls are made on the one user-interface
// thread. The dispatcher, the same for both, keeps forms alive while events are dispatched.
class Desktop {
  public:
    explicit Desktop(const DesktopParts& parts) : parts_(parts) {}
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    WindowSystem& windows() const { return parts_.windows; }
    Clipboard& clipboard() const { return parts_.clipboard; }
    Screen& screen() const { return parts_.screen; }
    Dialogs& dialogs() const { return parts_.dialogs; }
    Printing& printing() const { return parts_.printing; }
    Processes& processes() const { return parts_.processes; }
    Files& files() const { return parts_.files; }
    Help& help() const { return parts_.help; }
    Clock& clock() const { return parts_.clock; }
    Session& session() const { return parts_.session; }
    Dispatcher& dispatcher() { return dispatcher_; }

  private:
    DesktopParts parts_;
    Dispatcher dispatcher_;
};

}  // namespace platform
