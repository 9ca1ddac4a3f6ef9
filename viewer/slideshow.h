#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/events.h"
#include "viewer/show_pictures.h"
#include "viewer/thumbnail_slots.h"

namespace viewer {

class ShowWindow;
class ViewerContext;

// The full-screen show: the window made hidden at start-up and again at its first use after each
// close, the timed show of the browser's file list (once through or in a loop), the slot opened
// paused, stepping, printing, and the close back to the browser. It loads and wires the window;
// the window's keys go to the handler it is given, as another feature reads them.
class Slideshow {
  public:
    using KeyHandler = std::function<void(platform::KeyEvent&)>;

    Slideshow(ViewerContext& context, ThumbnailSlots& slots, KeyHandler showKeys);

    // The show window, made first when there is none; made while a timed show counts as
    // resumed, it comes up at once as it is.
    ShowWindow& window();
    // A mouse release on frame i: the slot's picture full screen, paused, and the browser hides.
    // A free slot only becomes the current one.
    void openSlotFullScreen(int slot);
    // A click on the browser's reference box: the window comes up as it stands.
    void showFullScreen();

    // "&Loop": a timed show from the slideshow position, or a message when there is nothing to
    // show.
    void loopCommand();
    // A timed show on the picture at the slideshow position, which stays up for two intervals;
    // `loop` goes on with the first file after the last.
    void startShow(bool loop);
    // The picture at the slideshow position goes up and the position moves on; the timer
    // follows the pause mark, so a held show runs again.
    void advance();
    // Esc: the show ends as a click on its picture ends it.
    void endShow();
    // The picture shown is read again for its frame as it stands now (zoomed or not).
    void refit();

  private:
    // Which handler takes each event of a window just made.
    void wire(ShowWindow& made);
    void tick();
    // Back to the browser, with the name boxes of the picture shown marked; the window goes.
    void close(NameMatch match);
    // The system closed the window: the browser comes back.
    void closedBySystem();
    // A click on the label: the show stands still and its window is printed.
    void printShow();
    // The full path of the file list's entry; nothing when there is no such entry.
    std::optional<std::string> entryPath(int index) const;
    // The slot's picture for the frame: read from the slot's file now, as the slots hold theirs
    // only at the size they show; where the file no longer reads, the slot's own picture.
    platform::Picture slotPicture(int slot, const platform::Control& frame);
    // The file list's entry at the slideshow position is read ahead for the next step.
    void readNextAhead();

    ViewerContext& context_;
    ThumbnailSlots& slots_;
    KeyHandler showKeys_;
    ShowPictures pictures_;
};

}  // namespace viewer
