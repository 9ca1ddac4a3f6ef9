#pragma once

#include <memory>
#include <optional>
#include <string>

#include "capture/bitmap_engine.h"
#include "capture/capture_rect.h"
#include "capture/capture_settings.h"
#include "capture/definesize_window.h"
#include "capture/grab2_window.h"
#include "capture/grab4_window.h"
#include "capture/main_window.h"
#include "common/identity.h"
#include "platform/about_box.h"
#include "platform/common_dialog.h"
#include "platform/desktop.h"

namespace capture {

// The capture program: its windows and its state record, on one desktop.
class CaptureProgram {
  public:
    explicit CaptureProgram(platform::Desktop& desktop);
    ~CaptureProgram();
    CaptureProgram(const CaptureProgram&) = delete;
    CaptureProgram& operator=(const CaptureProgram&) = delete;

    // Start-up; false when another instance runs already, and this one must end without a trace.
    bool start();

    // Every capture enters here: a clipboard change, or a tick of continuous capture.
    void OnCaptureTrigger();

    void LoadCaptureSettings();
    void SaveCaptureSettings();
    void exitCommand();

    // The image output, in the order the image step runs them; false when the trigger stops.
    bool SaveNextBitmap();
    bool PrintCapture();
    void SendToGraphicProgram();

    // Utilities: where captures go ("ctdd", "mcbdd") and the last-capture viewers.
    void ChangeTextFileName();
    void ChangeBitmapName();
    void ViewLastCaptureText();
    void ViewLastCaptureBitmap();

    MainWindow& mainWindow() const { return *main_; }
    Grab2Window& grab2() const { return *grab2_; }
    BitmapEngine& bitmaps() { return bitmaps_; }
    // The area window while it is open; nullptr otherwise.
    DefinesizeWindow* definesize() const;
    platform::AboutBox* aboutBox() const { return about_.get(); }
    // The text viewer, made when it is first opened.
    Grab4Window* grab4() const { return grab4_.get(); }
    const common::AppIdentity& identity() const { return identity_; }
    const common::ProgramPaths& paths() const { return paths_; }

    int clipboardBusy = 0;
    bool exitConfirmed = false;
    int showOnlineHelp = 1;
    int pictureCounter = 0;
    CaptureRect captureRect;
    std::string bitmapBase;
    std::string textFile;

    // lastText and textBuffer, held in the main window's hidden text boxes.
    const std::string& lastText() const;
    const std::string& textBuffer() const;

  private:
    void wireMainWindow();
    void readHelpFlag();
    void writeHelpFlag();
    void applySettingValues(const CaptureSettings& settings);
    void ShowStartupHelp();
    void ShowHelpContents();
    void showAbout();
    void closeAboutOnce();
    void startViewer();
    void toggleOnlineHelp();
    void closing();
    void CloseAllWindows();
    void runTrigger();
    // Predefined-area mode: the area goes onto the clipboard before the text and image steps.
    // False when the program began to end during the one-second wait.
    bool capturePredefinedArea();
    void DefineATC();
    void definesizeDone();
    // False when the text file could not be written and the trigger must stop.
    bool textStep();
    void imageStep();
    void textFileFailurePrompt();
    void bitmapFailurePrompt();
    void wireOutputCommands();
    void wireViewers();
    // The current picture: the main window's background and GRAB2's picture box.
    void takeClipboardPicture(const platform::Picture& picture);
    // Re-reads the settings file into the names and the five panel values they go with; the
    // reason when it cannot.
    std::optional<platform::DialogFailure> rereadNameSettings();
    void applyNameSettingValues(const CaptureSettings& settings);
    void writeDefaultSettings();
    void returnToMainWindow();
    // A settings file that cannot be written is reported once; the program goes on.
    void storeFile(const std::string& path, const std::string& content);
    platform::Answer message(const std::string& text, platform::Buttons buttons,
                             platform::Icon icon = platform::Icon::None);
    // Boxes that give no title of their own carry the application title.
    void untitledMessage(const std::string& text);

    platform::Desktop& desktop_;
    common::AppIdentity identity_;
    common::ProgramPaths paths_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<Grab2Window> grab2_;
    BitmapEngine bitmaps_;
    // A closed area window is only hidden, and destroyed when the next one opens: a window must
    // not be destroyed inside its own button's or close box's handler.
    std::unique_ptr<DefinesizeWindow> definesize_;
    std::unique_ptr<platform::AboutBox> about_;
    std::unique_ptr<Grab4Window> grab4_;
    bool closingUnderWay_ = false;
    bool writeFailureReported_ = false;
    bool triggerRunning_ = false;
    bool triggerPending_ = false;
};

}  // namespace capture
