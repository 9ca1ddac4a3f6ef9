#pragma once

namespace viewer {

class SetupDialog;
class ViewerContext;

// The setup dialog of the slideshow, made hidden at start-up; making it reads the settings file
// afresh into the settings in force.
class SlideshowSetup {
  public:
    explicit SlideshowSetup(ViewerContext& context);

    // The setup dialog, made first (hidden) when there is none.
    SetupDialog& dialog();

  private:
    ViewerContext& context_;
};

}  // namespace viewer
