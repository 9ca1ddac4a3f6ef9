#pragma once

namespace viewer {

class SetupDialog;
class Slideshow;
class ViewerContext;

// The setup dialog of the slideshow: made hidden at start-up and again at its first showing
// after each close, each time reading the settings file afresh into the settings in force. Its
// changes take effect at once; Save also stores them and recolours the windows, Cancel and Print
// Setup close it without storing.
class SlideshowSetup {
  public:
    SlideshowSetup(ViewerContext& context, Slideshow& slideshow);

    // The setup dialog, made first (hidden) when there is none.
    SetupDialog& dialog();
    // "&Setup": the dialog comes up, modeless.
    void showDialog();

  private:
    // Which handler takes each event of a dialog just made.
    void wire(SetupDialog& made);
    // Reads the settings file into the settings in force; one that cannot be read gives the
    // defaults.
    void readSettingsFile();
    // The interval box lost the focus: its number becomes the interval in force, 66 and more
    // giving 3, less than 0.1 giving 0.1; what is no number, or a negative one, gives back the
    // interval in force.
    void checkInterval();
    // Single (0) or Continuous (1).
    void chooseLoopMode(int loopMode);
    void hideFileNameTicked();
    void nextColour();
    void save();
    // The dialog goes and the browser shows.
    void closeDialog();
    void printSetup();

    ViewerContext& context_;
    Slideshow& slideshow_;
};

}  // namespace viewer
