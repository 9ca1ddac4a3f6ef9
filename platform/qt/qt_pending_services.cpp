/*
 * Measures the primary screen in pixels and in twips per pixel, which is twips per inch over
 * logical dots per inch: 1440 / 96 = 15.
 */
#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/conversions.h"
#include "platform/qt/qt_desktop.h"

namespace qtdesk {

platform::PixelSize QtDesktop::screenPixels() {
    const QSize size = QGuiApplication::primaryScreen()->size();
    return {size.width(), size.height()};
}

double QtDesktop::twipsPerPixelX() {
    return platform::kTwipsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

double QtDesktop::twipsPerPixelY() {
    return platform::kTwipsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
}

}  // namespace qtdesk
