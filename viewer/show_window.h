#pragma once

#include "common/identity.h"
#include "platform/form.h"
#include "viewer/viewer_settings.h"

namespace viewer {

// The full-screen show window `Form2`: its picture frame, file-name label and slideshow timer.
// Made with the timer off, the label bright white, the interval, caption, stretch switch and
// background of the settings in force; what it shows first is the show's concern.
class ShowWindow : public platform::Form {
  public:
    ShowWindow(platform::Desktop& desktop, const common::AppIdentity& identity,
               const ViewerSettings& settings);

    // The timer never runs faster than this, nor slower than a tick a day, whatever the settings
    // hold: an interval of nothing would stall the show, one beyond the timer's range stop it.
    static constexpr int kShortestIntervalMs = 100;
    static constexpr int kLongestIntervalMs = 24 * 60 * 60 * 1000;

    platform::Control& pictureFrame() const { return control("Image1"); }
    platform::Control& nameLabel() const { return control("Label3"); }
    platform::Timer& showTimer() const { return timer("Timer1"); }

    // The timer's interval for a number of seconds: the whole milliseconds, within the bounds
    // above; the stored number is left as it is.
    void setIntervalSeconds(float seconds);
    // Centres the picture frame on the screen; a frame larger than the screen overhangs evenly.
    void centreFrame();

    // The label's background is the pause indicator: light yellow while paused.
    bool pausedMark() const;
    void setPausedMark(bool paused);

    // Set once a single pass has put up its last file: the next tick closes the window.
    bool endReached() const { return endReached_; }
    void setEndReached(bool reached) { endReached_ = reached; }

  private:
    bool endReached_ = false;
};

}  // namespace viewer
