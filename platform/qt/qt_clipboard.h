#pragma once

#include <QObject>

#include "platform/clipboard.h"
#include "platform/clipboard_watchers.h"

namespace qtdesk {

class QtScreen;

// The CLIPBOARD selection. Qt learns of other programs' changes through XFixes selection events;
// while this program owns the clipboard, the change was its own write and is not reported.
class QtClipboard : public QObject, public platform::Clipboard {
    Q_OBJECT

  public:
    explicit QtClipboard(QtScreen& screen);

    // What the original platform does on PrtSc (whole screen) and Alt+PrtSc (active window): the
    // picture goes onto the clipboard, and the watchers hear of it as of another program's copy.
    void copyScreen(bool activeWindow);

    void watch(platform::Control& watcher) override { watchers_.add(watcher); }
    void unwatch(platform::Control& watcher) override { watchers_.remove(watcher); }
    bool hasText() override;
    std::string text() override;
    bool hasPicture() override;
    platform::Picture picture() override;
    void clear() override;
    bool putText(const std::string& text) override;
    bool putPicture(const platform::Picture& picture) override;
    bool putBitmap(platform::BitmapHandle bitmap, platform::PaletteHandle palette) override;
    bool offering() override;

  private:
    void changed();

    QtScreen& screen_;
    platform::ClipboardWatchers watchers_;
};

}  // namespace qtdesk
