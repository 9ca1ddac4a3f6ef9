#pragma once

#include "platform/events.h"

namespace viewer {

class FileCommands;
class ShowWindow;
class Slideshow;
class ViewerContext;

// The keys of the show window, which sees every key first: stepping, resuming and pausing,
// zooming, the background colour and Esc, which ends the show; Delete, F7 and F1 are the file
// commands'. Modifiers are not
// looked at; other keys do nothing. The box of the browser's help icon lists them.
class ShowKeys {
  public:
    ShowKeys(ViewerContext& context, Slideshow& slideshow, FileCommands& files);

    void keyDown(platform::KeyEvent& event);
    // A click on the browser's help icon: the box that lists these keys.
    void showHotKeyHelp();

  private:
    // Next Image and Previous Image: the show wraps when the loop mode is Continuous.
    void step(bool back);
    void resumeLoop();
    void pauseImage();
    // The Pause key switches between running and paused.
    void togglePause();
    // Enlarge and Reduce: the frame stretches its picture and keeps the size for the next ones.
    void zoom(double factor);
    void normalSize();
    // Background Color: the next palette colour for the show and the browser, stored with the
    // folder read at start-up.
    void nextBackground();

    ShowWindow& show();

    ViewerContext& context_;
    Slideshow& slideshow_;
    FileCommands& files_;
};

// The text of the hot-key help box.
extern const char* const kHotKeyHelp;

}  // namespace viewer
