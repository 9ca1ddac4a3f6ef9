#pragma once

#include <QByteArray>
#include <QImage>
#include <memory>

#include "platform/clipboard.h"
#include "platform/clipboard_watchers.h"

namespace qtdesk {

class ClipboardOffer;
class QtScreen;

// The clipboard of the desktop the program runs on, X11's or Wayland's, with what the original
// platform did on PrtSc (whole screen) and Alt+PrtSc (active window): the picture goes onto the
// clipboard, and the watchers hear of it as of another program's copy. Everything the program
// puts on it is one encoded offer, whichever desktop takes it; what it holds is read in place.
class DesktopClipboard : public platform::Clipboard {
  public:
    explicit DesktopClipboard(QtScreen& screen) : screen_(screen) {}

    void copyScreen(bool activeWindow);

    void watch(platform::Control& watcher) override { watchers_.add(watcher); }
    void unwatch(platform::Control& watcher) override { watchers_.remove(watcher); }
    std::optional<platform::ClipboardContent> read(bool withPicture) override;
    void clear() override;
    bool putText(const std::string& text) override;
    bool putPicture(const platform::Picture& picture) override;
    bool putBitmap(platform::BitmapHandle bitmap, platform::PaletteHandle palette,
                   const std::optional<std::string>& besideText) override;

  protected:
    // Hands the offer to the clipboard; true when the program owns the clipboard after.
    virtual bool put(std::shared_ptr<ClipboardOffer> offer) = 0;
    // What the program holds on the clipboard now; null while another program owns it.
    virtual const ClipboardOffer* held() const = 0;
    // Another program's clipboard, bounded in time: nothing when its owner did not answer.
    virtual std::optional<platform::ClipboardContent> readOther(bool withPicture) = 0;

    platform::Picture toPicture(const QImage& image) const;
    // The picture of another program's data in the content; one too large for the decoder is
    // still known by its size, so the capture can say why it takes nothing.
    void takePicture(const QByteArray& data, platform::ClipboardContent& content) const;

    QtScreen& screen_;
    platform::ClipboardWatchers watchers_;
};

}  // namespace qtdesk
