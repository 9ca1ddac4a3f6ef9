/*
 * Wraps screen grabs, texts and pictures in a ClipboardOffer and hands it to put, which a derived
 * class supplies for its desktop. Reading goes the other way: read answers from the offer the
 * program holds, and calls readOther only when held gives null. Pixels and bitmap handles come
 * from screen_, and copyScreen is the one method here that notifies the watchers.
 */
#include "platform/qt/desktop_clipboard.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/clipboard/clipboard_data.h"
#include "platform/qt/clipboard/clipboard_offer.h"
#include "platform/qt/host/conversions.h"
#include "platform/qt/qt_screen.h"
#include "platform/x11/x11_queries.h"

namespace qtdesk {

void DesktopClipboard::copyScreen(bool activeWindow) {
    const QRect whole = QGuiApplication::primaryScreen()->geometry();
    // On Wayland the compositor tells no program where its windows are: the active one is known
    // only when it is an X11 window.
    const QRect area = activeWindow ? activeWindowRect().value_or(whole) : whole;
    QImage image = screen_.grabImage({area.x(), area.y(), area.width(), area.height()});
    // A failed grab leaves the clipboard as it was, and the watchers hear nothing.
    if (image.isNull())
        return;
    put(std::make_shared<ClipboardOffer>(std::move(image)));
    // This stands in for the platform's own PrtSc: the change is reported as another program's.
    watchers_.notify();
}

platform::Picture DesktopClipboard::toPicture(const QImage& image) const {
    return qtdesk::toPicture(image, screen_.twipsPerPixelX(), screen_.twipsPerPixelY());
}

void DesktopClipboard::takePicture(const QByteArray& data,
                                   platform::ClipboardContent& content) const {
    const QImage image = clipboardPicture(data);
    content.picture = toPicture(image);
    // The header is read only when the decoding failed. A declared size with a zero side sets no
    // unread size.
    const QSize declared = image.isNull() ? clipboardPictureSize(data) : QSize();
    if (declared.isValid() && !declared.isEmpty())
        content.unreadPictureSize = platform::PixelSize{declared.width(), declared.height()};
}

std::optional<platform::ClipboardContent> DesktopClipboard::read(bool withPicture) {
    const ClipboardOffer* offer = held();
    if (!offer)
        return readOther(withPicture);
    platform::ClipboardContent content;
    if (offer->text())
        content.text = ss(*offer->text());
    if (withPicture)
        content.picture = toPicture(offer->image());
    return content;
}

void DesktopClipboard::clear() {
    // An offer with neither picture nor text lists no targets, which is what empties the
    // clipboard.
    put(std::make_shared<ClipboardOffer>());
}

bool DesktopClipboard::putText(const std::string& text) {
    return put(std::make_shared<ClipboardOffer>(qs(text)));
}

bool DesktopClipboard::putPicture(const platform::Picture& picture) {
    const QImage image = toImage(picture);
    if (image.isNull())
        return false;
    return put(std::make_shared<ClipboardOffer>(image.convertToFormat(QImage::Format_RGB32)));
}

// On false the bitmap and the palette have not been released and are still the caller's; on true
// they have been released here and must not be used again.
bool DesktopClipboard::putBitmap(platform::BitmapHandle bitmap, platform::PaletteHandle palette,
                                 const std::optional<std::string>& besideText) {
    const QImage image = screen_.bitmapImage(bitmap, palette);
    if (image.isNull())
        return false;
    const std::optional<QString> text =
        besideText ? std::optional<QString>(qs(*besideText)) : std::nullopt;
    if (!put(std::make_shared<ClipboardOffer>(image, text)))
        return false;
    // The clipboard keeps its own copy for as long as it holds the picture.
    screen_.release(bitmap, palette);
    return true;
}

}  // namespace qtdesk
