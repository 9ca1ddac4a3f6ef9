#pragma once

#include <QElapsedTimer>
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
    double twipsToPixelsX(double twips);
    double twipsToPixelsY(double twips);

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

    platform::PixelSize screenPixels() override;
    double twipsPerPixelX() override;
    double twipsPerPixelY() override;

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
    QApplication& app_;
    QElapsedTimer clock_;
    std::map<platform::Form*, std::unique_ptr<FormHost>> hosts_;
    std::map<platform::Timer*, QTimer*> timers_;
    std::unique_ptr<ClipboardWatch> clipboard_;
    std::unique_ptr<HelpViewer> help_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QObject> keyRouter_;
    bool quit_ = false;
};

}  // namespace qtdesk
