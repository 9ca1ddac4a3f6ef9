#include "capture/bitmap_engine.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "capture/drag_capture_rect.h"

namespace capture {

namespace {

constexpr int kMaxPaletteBits = 8;

// The grabbed extent of one axis: |to - from|, or the whole screen's when that is 0. An extent
// that no bitmap can have comes out 0, and then no bitmap is made.
int extent(int from, int to, int screen) {
    const std::int64_t span = std::llabs(static_cast<std::int64_t>(to) - from);
    if (span == 0)
        return screen;
    return span > std::numeric_limits<int>::max() ? 0 : static_cast<int>(span);
}

}  // namespace

BitmapEngine::BitmapEngine(platform::Desktop& desktop, std::string appTitle)
    : desktop_(desktop), appTitle_(std::move(appTitle)) {}

ResizeWindow& BitmapEngine::resize() {
    if (!resize_)
        resize_.load(desktop_);
    return *resize_;
}

void BitmapEngine::closeResizeWindow() {
    resize_.unload();
    lastCaptureRecord_.window = nullptr;
}

void BitmapEngine::message(const std::string& text) {
    desktop_.dialogs().messageBox(text, platform::Buttons::Ok, platform::Icon::None, appTitle_);
}

void BitmapEngine::CaptureBmp(const CaptureRect& rect, BitmapRecord& record) {
    const platform::PixelSize screen = desktop_.screen().pixels();
    const int width = extent(rect.left, rect.right, screen.width);
    const int height = extent(rect.top, rect.bottom, screen.height);
    const int bits = desktop_.screen().bitsPerPixel() * desktop_.screen().planes();
    const int colours = bits > kMaxPaletteBits ? 0 : 1 << bits;

    desktop_.screen().destroyBitmap(record.bitmap);
    record.bitmap =
        width > 0 && height > 0 ? desktop_.screen().grab({rect.left, rect.top, width, height}) : 0;
    desktop_.screen().destroyPalette(record.palette);
    record.palette = desktop_.screen().createPalette(desktop_.screen().systemPalette(colours));

    if (record.bitmap == 0) {
        message("BITMAP.BAS_CaptureBmp - Capture Bitmap Failed!!!");
        return;
    }
    ResizeWindow& window = resize();
    record.window = &window;
    lastCaptureRecord_.window = &window;
    window.repaint();
}

bool BitmapEngine::DragCaptureRect(CaptureRect& rect) {
    const std::unique_ptr<platform::SelectionInput> input = desktop_.screen().takeSelectionInput();
    if (!input) {
        message("BITMAP.BAS_DragCaptureRect - Could not capture the mouse!!!");
        return false;
    }
    const std::optional<CaptureRect> selected = selectRectangle(*input);
    if (!selected)
        return false;
    rect = *selected;
    return true;
}

void BitmapEngine::Bmp2Clip(BitmapRecord& record, const std::optional<std::string>& besideText) {
    // A record without a bitmap has nothing to hand over; the clipboard keeps what it holds.
    if (record.bitmap == 0)
        return;
    if (!desktop_.clipboard().putBitmap(record.bitmap, record.palette, besideText)) {
        message("BITMAP.BAS_Bmp2Clip - Could not open clipboard!!!");
    }
}

void BitmapEngine::ReleaseBmp(BitmapRecord& record) {
    // Objects the clipboard took over are left alone by the desktop, so its picture survives.
    desktop_.screen().destroyBitmap(record.bitmap);
    desktop_.screen().destroyPalette(record.palette);
    record.bitmap = 0;
    record.palette = 0;
}

void BitmapEngine::CopyBmp(const BitmapRecord& source, BitmapRecord& destination) {
    destination = source;
}

}  // namespace capture
