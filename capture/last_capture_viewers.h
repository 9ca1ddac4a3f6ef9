#pragma once

#include <optional>
#include <string>

#include "capture/grab2_window.h"
#include "capture/grab4_window.h"
#include "platform/loaded.h"

namespace capture {

class CaptureContext;

// The last-capture viewers: the text viewer `grab4` and the bitmap viewer `GRAB2`, opened from
// the Utilities menu. GRAB2 also carries the date label of the last trigger and the picture
// that printing puts on the page.
class LastCaptureViewers {
  public:
    explicit LastCaptureViewers(CaptureContext& context);

    void ViewLastCaptureText();
    void ViewLastCaptureBitmap();

    // GRAB2, loaded when it is first needed, and again after its close box: it comes back with
    // the last picture and date label, which belong to the program rather than the window.
    Grab2Window& grab2();
    // The text viewer while it is loaded; nullptr otherwise.
    Grab4Window* grab4() const { return grab4_.get(); }

    // The date and time of the trigger on GRAB2's label, shown or hidden.
    void stampDateLabel(const std::string& dateTime, bool visible);
    // Closes both viewers with the program's other windows: GRAB2 first, then grab4.
    void closeViewers();

  private:
    void returnFromBitmapViewer();
    void returnFromTextViewer();

    CaptureContext& context_;
    platform::Loaded<Grab2Window> grab2_;
    platform::Loaded<Grab4Window> grab4_;
    // The label of the last trigger; nothing before the first.
    std::optional<std::string> stamp_;
    bool stampVisible_ = true;
};

}  // namespace capture
