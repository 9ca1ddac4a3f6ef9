#include "platform/qt/wayland_clipboard.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/clipboard/clipboard_data.h"
#include "platform/qt/clipboard/clipboard_offer.h"
#include "platform/qt/host/conversions.h"
#include "platform/qt/qt_screen.h"
#include "platform/wayland/data_control_clipboard.h"
#include "platform/x11/x11_queries.h"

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
    : screen_(screen), clipboard_(clipboard) {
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

void WaylandClipboard::copyScreen(bool activeWindow) {
    const QRect whole = QGuiApplication::primaryScreen()->geometry();
    // The compositor tells no program where its windows are; the active one is known only when
    // it is an X11 window.
    const QRect area = activeWindow ? activeWindowRect().value_or(whole) : whole;
    QImage image = screen_.grabImage({area.x(), area.y(), area.width(), area.height()});
    if (image.isNull())
        return;
    put(std::make_shared<ClipboardOffer>(std::move(image)));
    // This stands in for the platform's own PrtSc: the change is reported as another program's.
    watchers_.notify();
}

platform::Picture WaylandClipboard::toPicture(const QImage& image) const {
    return qtdesk::toPicture(image, screen_.twipsPerPixelX(), screen_.twipsPerPixelY());
}

std::optional<platform::ClipboardContent> WaylandClipboard::read(bool withPicture) {
    if (!clipboard_.owns())
        return readOther(withPicture);
    platform::ClipboardContent content;
    const ClipboardOffer& offer = *clipboard_.offer();
    if (offer.text())
        content.text = ss(*offer.text());
    if (withPicture)
        content.picture = toPicture(offer.image());
    return content;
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
    if (!pictureType.isEmpty()) {
        const QByteArray& data = bytes->back();
        const QImage image = clipboardPicture(data);
        content.picture = toPicture(image);
        // A picture too large for the decoder is still known by its size, so the capture can
        // say why it takes nothing.
        const QSize declared = image.isNull() ? clipboardPictureSize(data) : QSize();
        if (declared.isValid() && !declared.isEmpty())
            content.unreadPictureSize = platform::PixelSize{declared.width(), declared.height()};
    }
    return content;
}

void WaylandClipboard::clear() {
    put(std::make_shared<ClipboardOffer>());
}

bool WaylandClipboard::putText(const std::string& text) {
    return put(std::make_shared<ClipboardOffer>(qs(text)));
}

bool WaylandClipboard::putPicture(const platform::Picture& picture) {
    const QImage image = toImage(picture);
    if (image.isNull())
        return false;
    return put(std::make_shared<ClipboardOffer>(image.convertToFormat(QImage::Format_RGB32)));
}

bool WaylandClipboard::putBitmap(platform::BitmapHandle bitmap, platform::PaletteHandle palette,
                                 const std::optional<std::string>& besideText) {
    const QImage image = screen_.bitmapImage(bitmap, palette);
    if (image.isNull())
        return false;
    const std::optional<QString> text =
        besideText ? std::optional<QString>(qs(*besideText)) : std::nullopt;
    put(std::make_shared<ClipboardOffer>(image, text));
    // The clipboard keeps its own copy for as long as it holds the picture.
    screen_.release(bitmap, palette);
    return true;
}

bool WaylandClipboard::offering() {
    return clipboard_.owns();
}

bool WaylandClipboard::taken() {
    return offering() && clipboard_.offer()->taken();
}

}  // namespace qtdesk
