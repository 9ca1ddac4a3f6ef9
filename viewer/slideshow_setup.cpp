/*
 * Connects the setup dialog to the viewer settings in force. Each control's handler writes
 * straight into those settings, so there is no separate copy to apply or throw away. Making the
 * dialog reads the settings file over them, which also drops earlier changes that were not saved.
 * Saving writes the settings out, closes the dialog and then brings the browser and show window
 * into line with them.
 */
#include "viewer/slideshow_setup.h"

#include <cmath>

#include "common/files.h"
#include "common/palette.h"
#include "viewer/slideshow.h"
#include "viewer/viewer_context.h"

namespace viewer {

namespace {

// From 66 seconds up the box goes back to 3: the whole part is compared with 65.5.
constexpr float kLongestWholePart = 65.5f;
constexpr float kFallbackSeconds = 3;
constexpr float kShortestSeconds = 0.1f;

}  // namespace

SlideshowSetup::SlideshowSetup(ViewerContext& context, Slideshow& slideshow)
    : context_(context), slideshow_(slideshow) {}

SetupDialog& SlideshowSetup::dialog() {
    platform::Loaded<SetupDialog>& setup = context_.setupDialog();
    if (setup)
        return *setup;
    SetupDialog& made = setup.load(context_.desktop(), context_.identity());
    // Wired before the controls are filled, so that the clicks set off by filling them reach the
    // handlers.
    wire(made);
    readSettingsFile();
    const ViewerSettings& settings = context_.state().settings();
    made.intervalBox().setText(formatInterval(settings.intervalSeconds));
    made.swatch().setBackColor(common::paletteColour(settings.colourIndex));
    // Selecting and ticking run the click handling, which stores the setting again.
    if (settings.loopMode == 0)
        made.singleOption().setValue(1);
    // Any value but 0 ticks the box, and the click handling then stores the box's own value: a 2
    // from the file becomes 1, the value that hides the label.
    made.hideFileNameBox().setValue(settings.hideFileName != 0 ? 1 : 0);
    return made;
}

void SlideshowSetup::wire(SetupDialog& made) {
    made.intervalBox().onLostFocus.connect([this] { checkInterval(); });
    made.swatch().onClick.connect([this] { nextColour(); });
    made.singleOption().onClick.connect([this] { chooseLoopMode(0); });
    made.continuousOption().onClick.connect([this] { chooseLoopMode(1); });
    made.hideFileNameBox().onClick.connect([this] { hideFileNameTicked(); });
    made.saveButton().onClick.connect([this] { save(); });
    made.cancelButton().onClick.connect([this] { closeDialog(); });
    made.printSetupButton().onClick.connect([this] { printSetup(); });
    // No close box is offered; a window manager that closes the dialog anyway cancels it.
    made.onClose.connect([this](platform::CloseReason) { closeDialog(); });
}

void SlideshowSetup::showDialog() {
    dialog().show();
}

void SlideshowSetup::readSettingsFile() {
    const auto content = common::readFile(context_.paths().settingsFile);
    const auto read = content ? parseViewerSettings(*content) : std::nullopt;
    // Replaces the whole settings object, so it must run before the controls are filled. A file
    // that reads but does not parse gives the defaults too.
    context_.state().settings() = read ? *read : defaultViewerSettings(context_.programFolder());
}

// The whole part decides the upper limit: 65.9 has 65 and is kept, while 66 gives 3. Negative
// numbers are sorted out before the lower limit is tested, so -1 brings back the old interval,
// whereas 0 becomes 0.1.
void SlideshowSetup::checkInterval() {
    platform::Control& box = context_.setupDialog()->intervalBox();
    float& seconds = context_.state().settings().intervalSeconds;
    const std::optional<float> typed = parseIntervalText(box.text());
    if (!typed || *typed < 0) {
        box.setText(formatInterval(seconds));
    } else if (std::trunc(*typed) > kLongestWholePart) {
        seconds = kFallbackSeconds;
        box.setText(formatInterval(seconds));
    } else if (*typed < kShortestSeconds) {
        seconds = kShortestSeconds;
        box.setText(formatInterval(seconds));
    } else {
        seconds = *typed;
    }
    // Reaches the timer even while a show is running; window() makes the show window if there is
    // none.
    slideshow_.window().setIntervalSeconds(seconds);
}

void SlideshowSetup::chooseLoopMode(int loopMode) {
    context_.state().settings().loopMode = loopMode;
}

void SlideshowSetup::hideFileNameTicked() {
    context_.state().settings().hideFileName = context_.setupDialog()->hideFileNameBox().value();
}

// Only the swatch is repainted here; the windows take the new colour in save(), and the show
// window also when a timed show starts.
void SlideshowSetup::nextColour() {
    int& index = context_.state().settings().colourIndex;
    index = nextColourIndex(index);
    context_.setupDialog()->swatch().setBackColor(common::paletteColour(index));
}

void SlideshowSetup::save() {
    // Takes in a number typed just before saving, even if the interval box has not lost the focus.
    checkInterval();
    context_.SaveViewerSettings(context_.browser().fileList().path());
    // The program may have begun to end while a failed write was reported.
    if (context_.ending())
        return;
    context_.setupDialog().unload();
    const ViewerSettings& settings = context_.state().settings();
    const common::Rgb colour = common::paletteColour(settings.colourIndex);
    context_.browser().setBackColor(colour);
    // A show window already loaded took its colour and label state when it was made, so both are
    // set again here.
    ShowWindow& show = slideshow_.window();
    show.setBackColor(colour);
    show.nameLabel().setVisible(settings.hideFileName != 1);
    context_.browser().show();
}

// Changes made in the dialog are not undone here; they stay in force until dialog() next reads the
// settings file.
void SlideshowSetup::closeDialog() {
    context_.setupDialog().unload();
    context_.browser().show();
}

void SlideshowSetup::printSetup() {
    context_.desktop().printing().printerSetup();
    // As in save(), once the program has begun to end, the dialog and browser are left alone.
    if (context_.ending())
        return;
    closeDialog();
}

}  // namespace viewer
