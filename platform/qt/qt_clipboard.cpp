#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>

#include "platform/qt/conversions.h"
#include "platform/qt/qt_screen.h"
#include "platform/qt/x11_queries.h"

namespace qtdesk {

namespace {

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

}  // namespace

QtClipboard::QtClipboard(QtScreen& screen) : screen_(screen) {
    connect(&clipboard(), &QClipboard::dataChanged, this, &QtClipboard::changed);
}

void QtClipboard::changed() {
    // Clearing the clipboard ourselves is reported twice: at once, and again when the X server's
    // notice of the selection without owner comes back, by then perhaps after the hand-off that
    // cleared it. A clipboard that nobody owns holds nothing to capture either way.
    if (!clipboard().ownsClipboard() && !clipboardWithoutOwner())
        watchers_.notify();
}

void QtClipboard::copyScreen(bool activeWindow) {
    const QRect whole = QGuiApplication::primaryScreen()->geometry();
    const QRect area = activeWindow ? activeWindowRect().value_or(whole) : whole;
    const QImage image = screen_.grabImage({area.x(), area.y(), area.width(), area.height()});
    if (image.isNull())
        return;
    clipboard().setImage(image);
    // This stands in for the platform's own PrtSc: the change is reported as another program's.
    watchers_.notify();
}

bool QtClipboard::hasText() {
    const QMimeData* data = clipboard().mimeData();
    return data && data->hasText();
}

std::string QtClipboard::text() {
    return ss(clipboard().text());
}

bool QtClipboard::hasPicture() {
    const QMimeData* data = clipboard().mimeData();
    return data && data->hasImage();
}

platform::Picture QtClipboard::picture() {
    return toPicture(clipboard().image(), screen_.twipsPerPixelX(), screen_.twipsPerPixelY());
}

void QtClipboard::clear() {
    clipboard().clear();
}

bool QtClipboard::putText(const std::string& text) {
    clipboard().setText(qs(text));
    return clipboard().ownsClipboard();
}

bool QtClipboard::putPicture(const platform::Picture& picture) {
    clipboard().setImage(toImage(picture));
    return clipboard().ownsClipboard();
}

bool QtClipboard::putBitmap(platform::BitmapHandle bitmap, platform::PaletteHandle palette) {
    const QImage image = screen_.bitmapImage(bitmap, palette);
    if (image.isNull())
        return false;
    clipboard().setImage(image);
    if (!clipboard().ownsClipboard())
        return false;
    // The clipboard keeps its own copy for as long as it holds the picture.
    screen_.release(bitmap, palette);
    return true;
}

bool QtClipboard::offering() {
    // Qt answers other programs' requests from the event loop while it owns the selection.
    return clipboard().ownsClipboard();
}

}  // namespace qtdesk
