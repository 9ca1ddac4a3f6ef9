#pragma once

#include <QObject>
#include <memory>

#include "platform/desktop.h"
#include "platform/qt/help/help_viewer.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_files.h"
#include "platform/qt/qt_printing.h"
#include "platform/qt/qt_processes.h"
#include "platform/qt/qt_screen.h"
#include "platform/qt/qt_session.h"
#include "platform/qt/qt_windows.h"
#include "platform/qt/wayland_side.h"

class QApplication;

namespace qtdesk {

// The real desktop: forms become Qt widgets, the services are Qt's and X11's, one part each. In a
// Wayland session the windows stay X11 windows (through XWayland), and the clipboard and the
// screen go through the compositor where it offers the way.
class QtDesktop {
  public:
    explicit QtDesktop(QApplication& app);
    QtDesktop(const QtDesktop&) = delete;
    QtDesktop& operator=(const QtDesktop&) = delete;

    operator platform::Desktop&() { return desktop_; }
    platform::Desktop& desktop() { return desktop_; }

    // Runs the event loop until the program ends.
    int exec();

    QtSession session;
    WaylandSide wayland;
    QtScreen screen{session};
    QtWindows windows;
    QtClock clock{session};

  private:
    std::unique_ptr<DesktopClipboard> clipboard_;

  public:
    DesktopClipboard& clipboard;
    QtDialogs dialogs{session};
    QtPrinting printing{windows, dialogs};
    QtProcesses processes{session};
    QtFiles files{screen};
    HelpViewer help{dialogs};

  private:
    QApplication& app_;
    platform::Desktop desktop_{
        {windows, clipboard, screen, dialogs, printing, processes, files, help, clock, session}};
};

}  // namespace qtdesk
