#pragma once

#include <QMimeData>
#include <QObject>
#include <QPointer>

#include "platform/clipboard.h"
#include "platform/clipboard_watchers.h"

namespace qtdesk {

class QtScreen;

// The CLIPBOARD selection. Qt learns of other programs' changes through XFixes selection events;
// what this program puts on it through the calls below is not reported, but a copy in one of its
// text boxes is. Another program's data is read on a connection of our own, bounded in time, so
// that a mute owner never stops the windows; what the program owns is read in place.
class QtClipboard : public QObject, public platform::Clipboard {
    Q_OBJECT

  public:
    explicit QtClipboard(QtScreen& screen);

    // What the original platform does on PrtSc (whole screen) and Alt+PrtSc (active window): the
    // picture goes onto the clipboard, and the watchers hear of it as of another program's copy.
    void copyScreen(bool activeWindow);

    void watch(platform::Control& watcher) override { watchers_.add(watcher); }
    void unwatch(platform::Control& watcher) override { watchers_.remove(watcher); }
    std::optional<platform::ClipboardContent> read(bool withPicture) override;
    bool hasText() override;
    std::string text() override;
    bool hasPicture() override;
    platform::Picture picture() override;
    void clear() override;
    bool putText(const std::string& text) override;
    bool putPicture(const platform::Picture& picture) override;
    bool putBitmap(platform::BitmapHandle bitmap, platform::PaletteHandle palette,
                   const std::optional<std::string>& besideText) override;

  private:
    void changed();
    // Hands the data to the clipboard; true when the program owns the clipboard after.
    bool put(QMimeData* data);
    platform::ClipboardContent readOwn(bool withPicture) const;
    std::optional<platform::ClipboardContent> readOther(bool withPicture) const;
    platform::Picture toPicture(const QImage& image) const;

    QtScreen& screen_;
    platform::ClipboardWatchers watchers_;
    // What the program put on the clipboard last; null once the clipboard dropped it.
    QPointer<QMimeData> own_;
};

}  // namespace qtdesk
