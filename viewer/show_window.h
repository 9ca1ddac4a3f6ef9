#pragma once

#include "common/identity.h"
#include "platform/form.h"
#include "viewer/viewer_settings.h"

namespace viewer {

// The full-screen show window `Form2`, created hidden: its picture frame, file-name label and
// slideshow timer, set up from the settings in force.
class ShowWindow : public platform::Form {
  public:
    ShowWindow(platform::Desktop& desktop, const common::AppIdentity& identity,
               const ViewerSettings& settings);

    platform::Control& pictureFrame() const { return control("Image1"); }
    platform::Control& nameLabel() const { return control("Label3"); }
    platform::Timer& showTimer() const { return timer("Timer1"); }

    // Centres the picture frame on the screen; a frame larger than the screen overhangs evenly.
    void centreFrame();
};

}  // namespace viewer
