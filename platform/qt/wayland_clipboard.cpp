#include "platform/qt/wayland_clipboard.h"

#include <QDeadlineTimer>

#include "platform/qt/clipboard/clipboard_data.h"
#include "platform/qt/clipboard/clipboard_offer.h"
#include "platform/wayland/data_control_clipboard.h"

namespace qtdesk {

namespace {

// One read of another program's clipboard, every type included, ends within this.
constexpr int kReadBudgetMs = 2000;

// The first of the kinds that the clipboard offers; empty when it offers none.
QByteArray firstOffered(const QList<QByteArray>& offered, const QList<QByteArray>& kinds) {
    for (const QByteArray& kind : kinds) {
        if (offered.contains(kind))
            return kind;
    }
    return {};
}

}  // namespace

WaylandClipboard::WaylandClipboard(QtScreen& screen, DataControlClipboard& clipboard)
    : DesktopClipboard(screen), clipboard_(clipboard) {
    // Heard from the event loop, not from inside the Wayland connection's dispatch: a capture
    // waits on that connection itself.
    connect(
        &clipboard_, &DataControlClipboard::changed, this, [this] { watchers_.notify(); },
        Qt::QueuedConnection);
}

bool WaylandClipboard::put(std::shared_ptr<ClipboardOffer> offer) {
    clipboard_.own(std::move(offer));
    return true;
}

const ClipboardOffer* WaylandClipboard::held() const {
    return clipboard_.owns() ? clipboard_.offer().get() : nullptr;
}

std::optional<platform::ClipboardContent> WaylandClipboard::readOther(bool withPicture) {
    const QList<QByteArray>& offered = clipboard_.offered();
    const QByteArray textType = firstOffered(offered, clipboardTextTargets());
    const QByteArray pictureType =
        withPicture ? firstOffered(offered, clipboardPictureTargets()) : QByteArray();
    QList<QByteArray> types;
    if (!textType.isEmpty())
        types.append(textType);
    if (!pictureType.isEmpty())
        types.append(pictureType);
    platform::ClipboardContent content;
    if (types.isEmpty())
        return content;
    const std::optional<std::vector<QByteArray>> bytes =
        clipboard_.read(types, QDeadlineTimer(kReadBudgetMs));
    if (!bytes)
        return std::nullopt;
    if (!textType.isEmpty())
        content.text = clipboardText(textType, bytes->front());
    if (!pictureType.isEmpty())
        takePicture(bytes->back(), content);
    return content;
}

bool WaylandClipboard::offering() {
    return clipboard_.owns();
}

bool WaylandClipboard::taken() {
    return offering() && clipboard_.offer()->taken();
}

}  // namespace qtdesk
