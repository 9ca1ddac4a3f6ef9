#pragma once

#include <string>

namespace viewer {

class BrowserLists;
class Slideshow;
class SlideshowSetup;
class ThumbnailSlots;
class ViewerContext;

// How the viewer starts and ends: start-up and the settings file, the about box, Exit, and
// closing the browser, which closes every window and ends the program.
class ViewerShell {
  public:
    ViewerShell(ViewerContext& context, BrowserLists& lists, ThumbnailSlots& slots,
                Slideshow& slideshow, SlideshowSetup& setup);

    // Start-up; a folder named on the command line opens there, a file named there opens its
    // folder with the file selected.
    void start(const std::string& openPath = {});
    void showAbout();
    // "&Exit": the settings are stored with the file list's folder, then the program ends at once.
    void exitCommand();
    // The browser's close box: every window goes, nothing is stored, and the program ends.
    void closing();

  private:
    void readStartSettings();
    void openNamed(const std::string& path);
    // Rewrites the file with the defaults, which then also take effect when `inForce`.
    void restoreDefaults(bool inForce);

    ViewerContext& context_;
    BrowserLists& lists_;
    ThumbnailSlots& slots_;
    Slideshow& slideshow_;
    SlideshowSetup& setup_;
};

}  // namespace viewer
