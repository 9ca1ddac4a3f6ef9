#include "capture/capture_program.h"

namespace capture {

CaptureProgram::CaptureProgram(platform::Desktop& desktop)
    : main_(desktop),
      context_(desktop, main_),
      bitmaps_(desktop, common::kCaptureAppTitle),
      viewers_(context_),
      nameDialogs_(context_),
      graphicProgram_(context_),
      imageOutput_(context_, viewers_, graphicProgram_, nameDialogs_),
      continuous_(context_),
      trigger_(context_, bitmaps_, viewers_, imageOutput_, continuous_, nameDialogs_),
      deletion_(context_),
      wordProcessor_(context_),
      optionsPanel_(context_),
      startup_(context_, bitmaps_, trigger_, viewers_, optionsPanel_) {
    wireMainWindow();
}

// Who handles which event of the main window. The windows that come and go are wired by the
// feature that opens them.
void CaptureProgram::wireMainWindow() {
    MainWindow& w = main_;

    w.clipboardWatcher().onChange.connect([this] { trigger_.OnCaptureTrigger(); });
    w.continuousTimer().onTick.connect([this] { trigger_.OnCaptureTrigger(TriggerSource::Tick); });
    w.continuousButton().onClick.connect([this] { continuous_.press(); });
    for (platform::Control* option : w.modeOptions())
        option->onClick.connect([this] { continuous_.followMode(); });
    for (platform::Control* box : w.colouredChecks())
        box->onClick.connect([this, box] { optionsPanel_.colourCheck(*box); });
    w.hotKeyIcon().onClick.connect([this] { optionsPanel_.showHotKeys(); });
    w.viewerButton().onClick.connect([this] { optionsPanel_.startViewer(); });
    w.aboutTimer().onTick.connect([this] { optionsPanel_.closeAboutOnce(); });
    w.onKeyDown.connect([this](platform::KeyEvent& event) { optionsPanel_.keyDown(event); });
    w.onClose.connect([this](platform::CloseReason reason) { startup_.closing(reason); });

    w.exitItem().onClick.connect([this] { startup_.exitCommand(); });
    w.viewLastTextItem().onClick.connect([this] { viewers_.ViewLastCaptureText(); });
    w.viewLastBitmapItem().onClick.connect([this] { viewers_.ViewLastCaptureBitmap(); });
    w.textNameItem().onClick.connect([this] { nameDialogs_.ChangeTextFileName(); });
    w.bitmapNameItem().onClick.connect([this] { nameDialogs_.ChangeBitmapName(); });
    w.defineAreaItem().onClick.connect([this] { optionsPanel_.DefineATC(); });
    w.deleteTextItem().onClick.connect([this] { deletion_.DeleteSingleTextFile(); });
    w.deleteBitmapItem().onClick.connect([this] { deletion_.DeleteSingleBitmapFile(); });
    w.deleteSeriesItem().onClick.connect([this] { deletion_.DeleteBitmapSeries(); });
    w.viewTextFileItem().onClick.connect([this] { wordProcessor_.ViewTextInWordProcessor(); });
    w.insertDocumentItem().onClick.connect([this] { wordProcessor_.InsertBitmapsInDocument(); });
    w.handOffStop().onClick.connect([this] { wordProcessor_.stopSeries(); });
    w.printerSetupItem().onClick.connect([this] { optionsPanel_.printerSetup(); });
    w.onlineHelpItem().onClick.connect([this] { optionsPanel_.toggleOnlineHelp(); });
    w.helpContentsItem().onClick.connect([this] { optionsPanel_.ShowHelpContents(); });
    w.aboutItem().onClick.connect([this] { optionsPanel_.showAbout(); });
}

}  // namespace capture
