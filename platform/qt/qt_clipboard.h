#pragma once

#include <QMimeData>
#include <QObject>
#include <memory>

#include "platform/clipboard_watchers.h"
#include "platform/qt/desktop_clipboard.h"

namespace qtdesk {

class ClipboardOffer;
class QtScreen;
class XSelectionOwner;

// The CLIPBOARD selection. Qt learns of changes through XFixes selection events; what this
// program puts on it through the calls below is not reported, but a copy in one of its text
// boxes (which Qt's clipboard holds) is. What the program puts on it is held on a connection of
// our own, and so is every read of another program's data, bounded in time, so that a mute
// owner never stops the windows; what the program holds is read in place.
class QtClipboard : public QObject, public DesktopClipboard {
    Q_OBJECT

  public:
    explicit QtClipboard(QtScreen& screen);
    // A clipboard manager that runs takes over what the program holds.
    ~QtClipboard() override;

    void copyScreen(bool activeWindow) override;

    void watch(platform::Control& watcher) override { watchers_.add(watcher); }
    void unwatch(platform::Control& watcher) override { watchers_.remove(watcher); }
    std::optional<platform::ClipboardContent> read(bool withPicture) override;
    void clear() override;
    bool putText(const std::string& text) override;
    bool putPicture(const platform::Picture& picture) override;
    bool putBitmap(platform::BitmapHandle bitmap, platform::PaletteHandle palette,
                   const std::optional<std::string>& besideText) override;
    bool offering() override;
    bool taken() override;
    std::optional<double> pasterListAge() override;

  private:
    void changed();
    // Hands the offer to the clipboard; true when the program owns the clipboard after.
    bool put(std::shared_ptr<ClipboardOffer> offer);
    platform::ClipboardContent readOwn(bool withPicture) const;
    std::optional<platform::ClipboardContent> readOther(bool withPicture) const;
    platform::Picture toPicture(const QImage& image) const;

    QtScreen& screen_;
    platform::ClipboardWatchers watchers_;
    // Made at the first write: the viewer never writes.
    std::unique_ptr<XSelectionOwner> owner_;
};

}  // namespace qtdesk
