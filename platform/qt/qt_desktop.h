#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "platform/desktop.h"

class QApplication;
class QPrinter;
class QTimer;
class QWidget;

namespace qtdesk {

class ClipboardWatch;
class FormHost;
class HelpViewer;
class SingleInstance;

// The real desktop: forms become Qt widgets, the services are Qt's and X11's. Each service lives
// in its own source file (qt_dialogs.cpp, qt_clipboard.cpp, qt_screen.cpp, qt_pictures.cpp,
// qt_printing.cpp, qt_processes.cpp); this class only ties them to the one interface.
class QtDesktop : public QObject, public platform::Desktop {
    Q_OBJECT

  public:
    explicit QtDesktop(QApplication& app);
    ~QtDesktop() override;

    // Runs the event loop until the program closes its last window.
    int exec();

    // The widget a form is rendered as, for the services that print or place it.
    QWidget* widgetOf(platform::Form& form) const;
    // What the original platform does on PrtSc (whole screen) and Alt+PrtSc (active window): the
    // picture goes onto the clipboard, and the watchers hear of it as of another program's copy.
    void copyScreenToClipboard(bool activeWindow);

    void formCreated(platform::Form& form) override;
    void formDestroyed(platform::Form& form) override;
    void timerChanged(platform::Timer& timer) override;
    void timerDestroyed(platform::Timer& timer) override;
    void watchClipboard(platform::Control& watcher) override;
    void unwatchClipboard(platform::Control& watcher) override;

    platform::Answer messageBox(const std::string& text, platform::Buttons buttons,
                                platform::Icon icon, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    platform::FileDialogResult fileDialog(const platform::FileDialogRequest& request) override;
    void printerSetup() override;
    void showHelp(const std::string& file, int command, const std::string& keyword) override;

    bool clipboardHasText() override;
    std::string clipboardText() override;
    bool clipboardHasPicture() override;
    platform::Picture clipboardPicture() override;
    void clearClipboard() override;
    bool putClipboardText(const std::string& text) override;
    bool putClipboardPicture(const platform::Picture& picture) override;
    bool putClipboardBitmap(platform::BitmapHandle bitmap,
                            platform::PaletteHandle palette) override;

    platform::PixelSize screenPixels() override;
    double twipsPerPixelX() override;
    double twipsPerPixelY() override;
    int screenBitsPerPixel() override;
    int screenPlanes() override;
    std::vector<platform::Rgb> systemPalette(int count) override;
    platform::BitmapHandle grabScreen(const platform::PixelRect& area) override;
    platform::PaletteHandle createPalette(const std::vector<platform::Rgb>& entries) override;
    void destroyBitmap(platform::BitmapHandle bitmap) override;
    void destroyPalette(platform::PaletteHandle palette) override;

    platform::Picture loadPicture(const std::string& path) override;
    bool savePictureAsBmp(const platform::Picture& picture, const std::string& path) override;
    bool printForm(platform::Form& form) override;

    std::optional<int> startProgram(const std::string& commandLine) override;
    bool activateTask(int task) override;
    bool sendKeys(const std::string& keys) override;
    void beep() override;

    std::string generalDateNow() override;
    double elapsedSeconds() override;
    void wait(double seconds) override;
    void processEvents() override;

    std::string executableFolder() override;
    bool previousInstance(const std::string& programName) override;
    [[noreturn]] void endProgram() override;
    void quit() override;

  private:
    // The screen's pixels in the area, black where it lies off the screen; null when no such
    // image can be made.
    QImage grabScreenImage(const platform::PixelRect& area);

    QApplication& app_;
    QElapsedTimer clock_;
    std::map<platform::Form*, std::unique_ptr<FormHost>> hosts_;
    std::map<platform::Timer*, QTimer*> timers_;
    std::unique_ptr<ClipboardWatch> clipboard_;
    std::unique_ptr<HelpViewer> help_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QObject> keyRouter_;
    std::map<platform::BitmapHandle, QImage> bitmaps_;
    std::map<platform::PaletteHandle, QList<QRgb>> palettes_;
    std::uint32_t nextHandle_ = 1;
    bool quit_ = false;
};

}  // namespace qtdesk
