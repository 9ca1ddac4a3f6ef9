#pragma once

#include "capture/definesize_window.h"
#include "platform/about_box.h"
#include "platform/loaded.h"

namespace capture {

class CaptureContext;

// The options panel of the main window and its small commands: the check-box colours, the
// hot-key box, the help commands, the about box, the viewer launch, the printer setup, and the
// window `definesize` in which the predefined capture area is typed.
class OptionsPanel {
  public:
    explicit OptionsPanel(CaptureContext& context);

    // A click on a check box of the panel: blue when ticked, red when not.
    void colourCheck(platform::Control& box);
    // F1 in the main window, which sees every key first.
    void keyDown(platform::KeyEvent& event);
    void showHotKeys();
    void toggleOnlineHelp();
    void showAbout();
    void closeAboutOnce();
    void startViewer();
    void printerSetup();

    void ShowStartupHelp();
    void ShowHelpContents();
    // Once a start, when another program holds the Print key: the hot keys of the hot-key box
    // then reach that program, and the user is told how to have captures again.
    void reportPrintKeyHeld();
    void DefineATC();

    // The about box while it is open; nullptr otherwise.
    platform::AboutBox* aboutBox() const { return about_.get(); }
    // The area window while it is open; nullptr otherwise.
    DefinesizeWindow* definesize() const { return definesize_.get(); }
    // Closes the area window and the about box with the program's other windows.
    void closeWindows();

  private:
    void definesizeDone();

    CaptureContext& context_;
    platform::Loaded<DefinesizeWindow> definesize_;
    platform::Loaded<platform::AboutBox> about_;
};

}  // namespace capture
