#pragma once

#include <QImage>
#include <QList>
#include <QRgb>
#include <QTimer>
#include <functional>
#include <map>

#include "platform/screen.h"
#include "platform/session.h"

namespace qtdesk {

// The primary screen, and the bitmaps and palettes grabbed from it, kept by handle.
class QtScreen : public platform::Screen {
  public:
    explicit QtScreen(const platform::Session& session) : session_(session) {}

    platform::PixelSize pixels() override;
    double twipsPerPixelX() override;
    double twipsPerPixelY() override;
    int bitsPerPixel() override;
    int planes() override;
    std::vector<platform::Rgb> systemPalette(int count) override;
    platform::BitmapHandle grab(const platform::PixelRect& area) override;
    platform::PaletteHandle createPalette(const std::vector<platform::Rgb>& entries) override;
    void destroyBitmap(platform::BitmapHandle bitmap) override;
    void destroyPalette(platform::PaletteHandle palette) override;
    std::unique_ptr<platform::SelectionInput> takeSelectionInput() override;

    // The screen's pixels in the area, black where it lies off the screen; null when no such
    // image can be made.
    QImage grabImage(const platform::PixelRect& area);
    // The bitmap as an image in its palette's colours; null for a handle that names none.
    QImage bitmapImage(platform::BitmapHandle bitmap, platform::PaletteHandle palette) const;
    // The clipboard took the objects over: the handles go.
    void release(platform::BitmapHandle bitmap, platform::PaletteHandle palette);

    // On Wayland the X server sees only X11 windows: the whole screen comes from the compositor
    // and areas are cut from it, and the dragged area is chosen on a still picture of it. A
    // screen that cannot be read is reported once, the first time, and gives no bitmap.
    void readScreenFrom(std::function<QImage()> wholeScreen, std::function<void()> cannotRead);
    // The still picture a selection was made on: the grab that follows at once cuts from it.
    void holdStill(QImage picture);

  private:
    // The whole screen as the compositor shows it, or the still picture held; null when it
    // cannot be read.
    QImage wholeScreen();

    const platform::Session& session_;
    std::function<QImage()> wholeScreen_;
    std::function<void()> cannotRead_;
    QImage still_;
    QTimer stillExpiry_;
    std::map<platform::BitmapHandle, QImage> bitmaps_;
    std::map<platform::PaletteHandle, QList<QRgb>> palettes_;
    std::uint32_t nextHandle_ = 1;
};

}  // namespace qtdesk
