#pragma once

#include <QImage>
#include <QObject>
#include <memory>

#include "platform/clipboard_watchers.h"
#include "platform/qt/desktop_clipboard.h"

namespace qtdesk {

class ClipboardOffer;
class DataControlClipboard;
class QtScreen;

// The clipboard of a Wayland session through data control. Every copy is heard, whichever
// program has the focus, and once: XWayland's re-announcing of the same selection to X11 windows
// as the focus moves is not heard here. What this program puts on the clipboard is offered to
// Wayland and (through XWayland) X11 programs alike from the one encoded offer, and is not
// reported.
class WaylandClipboard : public QObject, public DesktopClipboard {
    Q_OBJECT

  public:
    WaylandClipboard(QtScreen& screen, DataControlClipboard& clipboard);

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
    // Wayland programs ask for one type at a time and keep no list of them.
    std::optional<double> pasterListAge() override { return std::nullopt; }

  private:
    bool put(std::shared_ptr<ClipboardOffer> offer);
    std::optional<platform::ClipboardContent> readOther(bool withPicture);
    platform::Picture toPicture(const QImage& image) const;

    QtScreen& screen_;
    DataControlClipboard& clipboard_;
    platform::ClipboardWatchers watchers_;
};

}  // namespace qtdesk
