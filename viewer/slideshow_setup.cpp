#include "viewer/slideshow_setup.h"

#include "viewer/viewer_context.h"

namespace viewer {

SlideshowSetup::SlideshowSetup(ViewerContext& context) : context_(context) {}

SetupDialog& SlideshowSetup::dialog() {
    platform::Loaded<SetupDialog>& setup = context_.setupDialog();
    if (setup)
        return *setup;
    ViewerSettings settings = context_.state().settings();
    SetupDialog& made = setup.load(context_.desktop(), context_.identity(),
                                   context_.paths().settingsFile, settings);
    context_.state().setSettings(std::move(settings));
    return made;
}

}  // namespace viewer
