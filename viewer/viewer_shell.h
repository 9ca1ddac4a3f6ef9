#pragma once

namespace viewer {

class ViewerContext;
class ViewerProgram;

// How the viewer starts and ends: start-up and the settings file, the about box, Exit, and
// closing the browser, which closes every window and ends the program.
class ViewerShell {
  public:
    ViewerShell(ViewerProgram& program, ViewerContext& context);

    void start();
    void showAbout();
    // "&Exit": the settings are stored with the file list's folder, then the program ends at once.
    void exitCommand();
    // The browser's close box: every window goes, nothing is stored, and the program ends.
    void closing();

  private:
    void readStartSettings();
    // Rewrites the file with the defaults, which then also take effect when `inForce`.
    void restoreDefaults(bool inForce);

    ViewerProgram& program_;
    ViewerContext& context_;
};

}  // namespace viewer
