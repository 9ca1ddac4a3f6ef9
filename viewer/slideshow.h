#pragma once

namespace viewer {

class ShowWindow;
class ViewerContext;
class ViewerProgram;

// The full-screen show window: made hidden at start-up and again at its first use after each
// close, opened paused on a slot's picture or as it stands, and closed back to the browser.
class Slideshow {
  public:
    Slideshow(ViewerProgram& program, ViewerContext& context);

    // The show window, made first (hidden) when there is none.
    ShowWindow& window();
    // A mouse release on frame i: the slot's picture full screen, paused, and the browser hides.
    // A free slot only becomes the current one.
    void openSlotFullScreen(int slot);
    // A click on the browser's reference box: the window comes up as it stands.
    void showFullScreen();

  private:
    // A click on the picture or the background: the browser comes back with the shown picture's
    // name boxes marked, and the window goes.
    void close();
    // The system closed the window: the browser comes back.
    void closedBySystem();

    ViewerProgram& program_;
    ViewerContext& context_;
};

}  // namespace viewer
