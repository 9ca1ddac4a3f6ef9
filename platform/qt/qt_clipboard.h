#pragma once

#include <QMimeData>
#include <QObject>
#include <memory>

#include "platform/qt/desktop_clipboard.h"

namespace qtdesk {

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

    bool offering() override;
    bool taken() override;
    std::optional<double> pasterListAge() override;

  private:
    void changed();
    bool put(std::shared_ptr<ClipboardOffer> offer) override;
    const ClipboardOffer* held() const override;
    // A copy in one of the program's own text boxes, which Qt's clipboard holds, is read there.
    std::optional<platform::ClipboardContent> readOther(bool withPicture) override;
    platform::ClipboardContent readOwn(bool withPicture) const;
    std::optional<platform::ClipboardContent> readOtherProgram(bool withPicture) const;

    // Made at the first write: the viewer never writes.
    std::unique_ptr<XSelectionOwner> owner_;
};

}  // namespace qtdesk
