#pragma once

#include "platform/desktop.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/fake_files.h"
#include "tests/support/fake_help.h"
#include "tests/support/fake_printing.h"
#include "tests/support/fake_processes.h"
#include "tests/support/fake_screen.h"
#include "tests/support/fake_session.h"
#include "tests/support/fake_windows.h"

namespace fake {

// A scripted, recording desktop, one part per service: the test sets each part up and reads what
// it recorded (desktop.dialogs.expectMessage, desktop.clipboard.copyText, desktop.clock.advance),
// and hands the whole to a program as its platform::Desktop.
class FakeDesktop {
  public:
    FakeDesktop() = default;
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    operator platform::Desktop&() { return desktop_; }
    platform::Desktop& desktop() { return desktop_; }

    FakeSession session;
    FakeScreen screen;
    VirtualTime time;
    FakeWindows windows{screen, time};
    FakeClock clock{windows, session, time};
    FakeClipboard clipboard{screen};
    FakeDialogs dialogs{session};
    FakePrinting printing;
    FakeProcesses processes{session};
    FakeFiles files;
    FakeHelp help;

  private:
    platform::Desktop desktop_{
        {windows, clipboard, screen, dialogs, printing, processes, files, help, clock, session}};
};

}  // namespace fake
