#pragma once

#include <QObject>
#include <memory>

#include "platform/qt/desktop_clipboard.h"

namespace qtdesk {

class DataControlClipboard;

// The clipboard of a Wayland session through data control. Every copy is heard, whichever
// program has the focus, and once: XWayland's re-announcing of the same selection to X11 windows
// as the focus moves is not heard here. What this program puts on the clipboard is offered to
// Wayland and (through XWayland) X11 programs alike from the one encoded offer, and is not
// reported.
class WaylandClipboard : public QObject, public DesktopClipboard {
    Q_OBJECT

  public:
    WaylandClipboard(QtScreen& screen, DataControlClipboard& clipboard);

    bool offering() override;
    bool taken() override;
    // Wayland programs ask for one type at a time and keep no list of them.
    std::optional<double> pasterListAge() override { return std::nullopt; }

  private:
    bool put(std::shared_ptr<ClipboardOffer> offer) override;
    const ClipboardOffer* held() const override;
    std::optional<platform::ClipboardContent> readOther(bool withPicture) override;

    DataControlClipboard& clipboard_;
};

}  // namespace qtdesk
