#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/conversions.h"
#include "platform/qt/qt_desktop.h"

namespace qtdesk {

namespace {

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

}  // namespace

bool QtDesktop::clipboardHasText() {
    const QMimeData* data = clipboard().mimeData();
    return data && data->hasText();
}

std::string QtDesktop::clipboardText() {
    return ss(clipboard().text());
}

bool QtDesktop::clipboardHasPicture() {
    const QMimeData* data = clipboard().mimeData();
    return data && data->hasImage();
}

platform::Picture QtDesktop::clipboardPicture() {
    return toPicture(clipboard().image(), twipsPerPixelX(), twipsPerPixelY());
}

void QtDesktop::clearClipboard() {
    clipboard().clear();
}

bool QtDesktop::putClipboardText(const std::string& text) {
    clipboard().setText(qs(text));
    return clipboard().ownsClipboard();
}

bool QtDesktop::putClipboardPicture(const platform::Picture& picture) {
    clipboard().setImage(toImage(picture));
    return clipboard().ownsClipboard();
}

}  // namespace qtdesk
