/*
 * Measures the primary screen, grabs areas of it as bitmaps and keeps bitmaps and palettes under
 * numeric handles. Pixels come straight from Qt's screen grab unless readScreenFrom has installed
 * a source; then each area is cut from a picture of the whole screen. In that mode a selection is
 * made on a still picture, which holdStill keeps briefly so that the grab right after it shows
 * what the user saw.
 */
#include "platform/qt/qt_screen.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstring>

#include "platform/qt/still_screen_selection.h"
#include "platform/x11/x11_queries.h"
#include "platform/x11/x11_selection_input.h"

namespace qtdesk {

namespace {

// Needs a running QGuiApplication with a screen, since the pointer is used without a test.
QScreen& screen() {
    return *QGuiApplication::primaryScreen();
}

// No bitmap is made larger than this; such an area fails like a bitmap the platform refuses.
constexpr qint64 kMaxGrabBytes = qint64{1} << 30;

}  // namespace

platform::PixelSize QtScreen::pixels() {
    const QSize size = screen().size();
    return {size.width(), size.height()};
}

double QtScreen::twipsPerPixelX() {
    // A twip is 1/1440 inch, so 96 dots per inch give 15 twips per pixel.
    return platform::kTwipsPerInch / screen().logicalDotsPerInchX();
}

double QtScreen::twipsPerPixelY() {
    return platform::kTwipsPerInch / screen().logicalDotsPerInchY();
}

int QtScreen::bitsPerPixel() {
    return screen().depth();
}

int QtScreen::planes() {
    return 1;
}

std::vector<platform::Rgb> QtScreen::systemPalette(int count) {
    return systemColours(count);
}

QImage QtScreen::grabImage(const platform::PixelRect& area) {
    // Counts four bytes per pixel. An area of 16384 by 16384 is exactly the limit and still
    // passes.
    if (area.width <= 0 || area.height <= 0 || qint64{area.width} * area.height * 4 > kMaxGrabBytes)
        return {};
    // Fetched once, so that the bounds and the pixels below come from the same picture.
    const QImage whole = wholeScreen_ ? wholeScreen() : QImage();
    if (wholeScreen_ && whole.isNull())
        return {};
    // The part on the screen, reckoned in 64 bits: an area may reach past the 32-bit range.
    const QRect bounds = wholeScreen_ ? whole.rect() : screen().geometry();
    const qint64 left = std::max<qint64>(area.left, bounds.left());
    const qint64 top = std::max<qint64>(area.top, bounds.top());
    // QRect::right is the last column inside, so one is added to get the edge just past it. On a
    // screen 1920 wide starting at 0, an area with left -10 and width 100 gives left 0 and right
    // 90.
    const qint64 right = std::min<qint64>(qint64{area.left} + area.width, bounds.right() + 1);
    const qint64 bottom = std::min<qint64>(qint64{area.top} + area.height, bounds.bottom() + 1);
    const QRect inside = right > left && bottom > top
                             ? QRect(static_cast<int>(left), static_cast<int>(top),
                                     static_cast<int>(right - left), static_cast<int>(bottom - top))
                             : QRect();
    const auto grab = [&whole, this](const QRect& rect) {
        if (wholeScreen_)
            return whole.copy(rect).convertToFormat(QImage::Format_RGB32);
        return screen()
            .grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The whole area on the screen: the grab is the bitmap.
    if (left == area.left && top == area.top && right - left == area.width &&
        bottom - top == area.height)
        return grab(inside);
    QImage image(area.width, area.height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::black);
    if (inside.isEmpty())
        return image;
    const QImage part = grab(inside);
    // Where the visible part starts within the bitmap: with area.left -10 and inside.x 0, it is
    // column 10.
    const int dx = inside.x() - area.left;
    const int dy = inside.y() - area.top;
    // The grab may come back smaller than asked, or null. Copying stops at the smaller size, and
    // the rest stays black.
    const int rows = std::min(part.height(), inside.height());
    const auto bytes = static_cast<std::size_t>(std::min(part.width(), inside.width())) * 4;
    for (int y = 0; y < rows; ++y) {
        // Copies row by row because the two images may have different line lengths in memory.
        // RGB32 takes four bytes per pixel, hence the factor on dx.
        std::memcpy(image.scanLine(dy + y) + static_cast<std::ptrdiff_t>(dx) * 4,
                    part.constScanLine(y), bytes);
    }
    return image;
}

platform::BitmapHandle QtScreen::grab(const platform::PixelRect& area) {
    QImage image = grabImage(area);
    if (image.isNull())
        return 0;
    // Bitmaps and palettes draw from one counter that starts at 1, which leaves 0 to mean failure.
    const platform::BitmapHandle handle = nextHandle_++;
    bitmaps_[handle] = std::move(image);
    return handle;
}

platform::PaletteHandle QtScreen::createPalette(const std::vector<platform::Rgb>& entries) {
    if (entries.empty())
        return 0;
    QList<QRgb> colours;
    for (const platform::Rgb& entry : entries)
        colours.append(qRgb(entry.red, entry.green, entry.blue));
    const platform::PaletteHandle handle = nextHandle_++;
    palettes_[handle] = std::move(colours);
    return handle;
}

void QtScreen::destroyBitmap(platform::BitmapHandle bitmap) {
    // Erasing a handle the map doesn't hold does nothing, so 0 may be passed too.
    bitmaps_.erase(bitmap);
}

void QtScreen::destroyPalette(platform::PaletteHandle palette) {
    palettes_.erase(palette);
}

std::unique_ptr<platform::SelectionInput> QtScreen::takeSelectionInput() {
    if (!wholeScreen_)
        return takeX11SelectionInput(session_);
    QImage still = wholeScreen();
    if (still.isNull())
        return nullptr;
    // The callback holds this, so the selection must not call it after the screen is gone.
    return std::make_unique<StillScreenSelection>(
        session_, std::move(still), [this](QImage picture) { holdStill(std::move(picture)); });
}

void QtScreen::readScreenFrom(std::function<QImage()> wholeScreen,
                              std::function<void()> cannotRead) {
    wholeScreen_ = std::move(wholeScreen);
    cannotRead_ = std::move(cannotRead);
}

void QtScreen::holdStill(QImage picture) {
    still_ = std::move(picture);
    // Only the grab made in the same step takes it; a selection that ends in nothing leaves no
    // old picture behind for a later grab.
    if (!stillExpiry_.isSingleShot()) {
        // The single-shot setting doubles as the mark that the timer is already connected, so
        // repeated calls don't add further connections.
        stillExpiry_.setSingleShot(true);
        QObject::connect(&stillExpiry_, &QTimer::timeout, &stillExpiry_,
                         [this] { still_ = QImage(); });
    }
    // A zero timer fires when control next returns to the event loop. The grab must come before
    // that; another call restarts the timer.
    stillExpiry_.start(0);
}

QImage QtScreen::wholeScreen() {
    if (!still_.isNull())
        return still_;
    QImage whole = wholeScreen_();
    if (whole.isNull() && cannotRead_) {
        // Moved out and cleared before the call, so that a report that leads to another screen
        // read is not made twice.
        const auto report = std::move(cannotRead_);
        cannotRead_ = nullptr;
        report();
    }
    return whole;
}

QImage QtScreen::bitmapImage(platform::BitmapHandle bitmap, platform::PaletteHandle palette) const {
    const auto found = bitmaps_.find(bitmap);
    if (found == bitmaps_.end())
        return {};
    // A palette handle that names none, 0 included, leaves the bitmap in its full colours.
    if (const auto colours = palettes_.find(palette); colours != palettes_.end())
        return found->second.convertToFormat(QImage::Format_Indexed8, colours->second);
    return found->second;
}

void QtScreen::release(platform::BitmapHandle bitmap, platform::PaletteHandle palette) {
    bitmaps_.erase(bitmap);
    palettes_.erase(palette);
}

}  // namespace qtdesk
