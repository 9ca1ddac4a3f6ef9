#pragma once

#include <QObject>
#include <vector>

namespace platform {
class Control;
}

namespace qtdesk {

// Tells the clipboard watcher controls of every change of the CLIPBOARD selection made by another
// program. Qt learns of those through XFixes selection events; while this program owns the
// clipboard, the change was its own write and is not reported.
class ClipboardWatch : public QObject {
    Q_OBJECT

  public:
    ClipboardWatch();
    void add(platform::Control& watcher);
    void remove(platform::Control& watcher);
    // Reports a change to the watchers as another program's would be.
    void notify();

  private:
    void changed();
    std::vector<platform::Control*> watchers_;
};

}  // namespace qtdesk
