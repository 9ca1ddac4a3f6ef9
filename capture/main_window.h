#pragma once

#include <array>

#include "capture/capture_settings.h"
#include "platform/form.h"

namespace capture {

// What a capture takes as its picture: the three option buttons of Frame2.
enum class CaptureMode {
    FullScreen,      // Option5: whatever the clipboard holds
    PredefinedArea,  // Option6: CaptureRect, grabbed by the program
    DraggedArea,     // Option7: a rectangle the user drags
};

// The capture program's main window `startfrm`: the options panel, its two path displays, the
// continuous-capture and viewer buttons, and the menu bar. Program code reaches the controls
// through the accessors, never by name; the names stay those of the window's table, for tests
// and for the host.
class MainWindow : public platform::Form {
  public:
    explicit MainWindow(platform::Desktop& desktop);

    static constexpr double kDesignWidth = 5055;
    static constexpr double kDesignHeight = 6480;

    // The control behind each value of the settings file's line 3: Option1 to Option4 for the
    // output group, Check1 to Check4 for the boxes.
    platform::Control& settingControl(SettingsValue value) const { return *settings_.at(value); }
    platform::Control& captureTextBox() const;                          // Check1
    platform::Control& overwritePromptBox() const;                      // Check2
    platform::Control& captureImageBox() const;                         // Check3
    platform::Control& stampTextBox() const;                            // Check4
    platform::Control& dateLabelBox() const { return *dateLabelBox_; }  // Check5
    // The five check boxes whose caption is blue while ticked and red while not.
    std::array<platform::Control*, 5> colouredChecks() const;

    CaptureMode captureMode() const;
    // Option5 to Option7, in the order of CaptureMode.
    std::array<platform::Control*, 3> modeOptions() const {
        return {fullScreenMode_, predefinedMode_, draggedMode_};
    }

    platform::Control& lastTextBox() const { return *lastText_; }           // Text1, never shown
    platform::Control& textBufferBox() const { return *textBuffer_; }       // Text2, never shown
    platform::Control& appendedFileBox() const { return *appendedFile_; }   // Text3
    platform::Control& savedImageBox() const { return *savedImage_; }       // Text5
    platform::Control& hotKeyIcon() const { return *hotKeyIcon_; }          // Image1
    platform::Control& viewerButton() const { return *viewerButton_; }      // Command2
    platform::Control& continuousButton() const { return *continuous_; }    // Command7
    platform::Control& clipboardWatcher() const { return *watcher_; }       // CSForm1
    platform::Timer& aboutTimer() const { return *aboutTimer_; }            // Timer2
    platform::Timer& continuousTimer() const { return *continuousTimer_; }  // Timer3

    // Shown while the picture series is handed to the word processor: how far it is, and the
    // button that stops it.
    platform::Control& handOffProgress() const { return *handOffProgress_; }
    platform::Control& handOffStop() const { return *handOffStop_; }

    platform::MenuItem& viewLastTextItem() const { return *viewLastText_; }      // ViewLCT
    platform::MenuItem& viewTextFileItem() const { return *viewTextFile_; }      // ViewATF
    platform::MenuItem& textNameItem() const { return *textName_; }              // ctdd
    platform::MenuItem& deleteTextItem() const { return *deleteText_; }          // DeleteTXT
    platform::MenuItem& viewLastBitmapItem() const { return *viewLastBitmap_; }  // ViewLCB
    platform::MenuItem& bitmapNameItem() const { return *bitmapName_; }          // mcbdd
    platform::MenuItem& deleteSeriesItem() const { return *deleteSeries_; }      // mnucbmp
    platform::MenuItem& deleteBitmapItem() const { return *deleteBitmap_; }      // DeleteBMP
    platform::MenuItem& insertDocumentItem() const { return *insertDocument_; }  // InsertDoc
    platform::MenuItem& defineAreaItem() const { return *defineArea_; }          // DefineATC
    platform::MenuItem& printerSetupItem() const { return *printerSetup_; }      // PrinterSetup
    platform::MenuItem& onlineHelpItem() const { return *onlineHelp_; }          // OnlineHelp
    platform::MenuItem& helpContentsItem() const { return *helpContents_; }      // HelpContents
    platform::MenuItem& aboutItem() const { return *about_; }                    // HelpAbout
    platform::MenuItem& exitItem() const { return *exit_; }                      // mnuExit

  private:
    void addControls();
    void addMenus();

    std::array<platform::Control*, kValueCount> settings_{};
    platform::Control* dateLabelBox_ = nullptr;
    platform::Control* fullScreenMode_ = nullptr;
    platform::Control* predefinedMode_ = nullptr;
    platform::Control* draggedMode_ = nullptr;
    platform::Control* lastText_ = nullptr;
    platform::Control* textBuffer_ = nullptr;
    platform::Control* appendedFile_ = nullptr;
    platform::Control* savedImage_ = nullptr;
    platform::Control* hotKeyIcon_ = nullptr;
    platform::Control* viewerButton_ = nullptr;
    platform::Control* continuous_ = nullptr;
    platform::Control* watcher_ = nullptr;
    platform::Control* handOffProgress_ = nullptr;
    platform::Control* handOffStop_ = nullptr;
    platform::Timer* aboutTimer_ = nullptr;
    platform::Timer* continuousTimer_ = nullptr;
    platform::MenuItem* viewLastText_ = nullptr;
    platform::MenuItem* viewTextFile_ = nullptr;
    platform::MenuItem* textName_ = nullptr;
    platform::MenuItem* deleteText_ = nullptr;
    platform::MenuItem* viewLastBitmap_ = nullptr;
    platform::MenuItem* bitmapName_ = nullptr;
    platform::MenuItem* deleteSeries_ = nullptr;
    platform::MenuItem* deleteBitmap_ = nullptr;
    platform::MenuItem* insertDocument_ = nullptr;
    platform::MenuItem* defineArea_ = nullptr;
    platform::MenuItem* printerSetup_ = nullptr;
    platform::MenuItem* onlineHelp_ = nullptr;
    platform::MenuItem* helpContents_ = nullptr;
    platform::MenuItem* about_ = nullptr;
    platform::MenuItem* exit_ = nullptr;
};

}  // namespace capture
