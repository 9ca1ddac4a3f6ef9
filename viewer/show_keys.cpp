#include "viewer/show_keys.h"

#include "common/palette.h"
#include "viewer/file_commands.h"
#include "viewer/slideshow.h"
#include "viewer/viewer_context.h"

namespace viewer {

// The help icon's box, kept beside the switch below so that the two are read and changed
// together.
const char* const kHotKeyHelp =
    "        ~~* Hot Key Function *~~\n"
    "\n"
    "   Loop Mode\n"
    "      Pause Image <Down Arrow>\n"
    "      Previous Image <Left Arrow>\n"
    "      Next Image <Right Arrow>\n"
    "      Resume Loop <Up Arrow>\n"
    "\n"
    "   Loop/Full Screen Mode\n"
    "      Enlarge Image <Page Up>\n"
    "      Reduce Image <Page Down>\n"
    "      Normal Size <Home>\n"
    "\n"
    "   Loop/Full Screen/Multiple Screen Mode\n"
    "      Rename File <F7>\n"
    "      Delete File <Del>\n"
    "      Background Color<F2>\n"
    "      Help <F1>";

namespace {

constexpr double kEnlarge = 1.1;
constexpr double kReduce = 0.9;

// Since the slideshow position names the next picture, the one on screen is one back and the
// previous one two back; from the first and the last entry it wraps around the list.
int previousIndex(int showIndex, int count) {
    int index = showIndex - 2;
    if (showIndex == 1)
        index = count - 1;
    else if (index == -2)
        index = count - 2;
    // With a single entry that entry shows again, and a list that has shrunk is wrapped.
    if (count > 0 && (index < 0 || index >= count))
        index = ((index % count) + count) % count;
    return index;
}

}  // namespace

ShowKeys::ShowKeys(ViewerContext& context, Slideshow& slideshow, FileCommands& files)
    : context_(context), slideshow_(slideshow), files_(files) {}

ShowWindow& ShowKeys::show() {
    return slideshow_.window();
}

void ShowKeys::keyDown(platform::KeyEvent& event) {
    namespace key = platform::key;
    switch (event.keyCode) {
        case key::kRight:
            step(false);
            break;
        case key::kLeft:
            step(true);
            break;
        case key::kUp:
            resumeLoop();
            break;
        case key::kDown:
            pauseImage();
            break;
        case key::kPause:
            togglePause();
            break;
        case key::kPageUp:
            zoom(kEnlarge);
            break;
        case key::kPageDown:
            zoom(kReduce);
            break;
        case key::kHome:
            normalSize();
            break;
        case key::kF2:
            nextBackground();
            break;
        case key::kEscape:
            // The way out every full-screen window offers: as a click on the picture.
            slideshow_.endShow();
            break;
        default:
            // Delete, F7 and F1 are the browser's file commands, acting on the picture on show.
            event.handled = files_.showKey(event.keyCode);
            return;
    }
    event.handled = true;
}

void ShowKeys::showHotKeyHelp() {
    context_.desktop().dialogs().messageBox(kHotKeyHelp, platform::Buttons::Ok,
                                            platform::Icon::Question, context_.identity().title);
}

void ShowKeys::step(bool back) {
    ViewerState& state = context_.state();
    if (back) {
        const int count = static_cast<int>(context_.browser().fileList().entries().size());
        state.setShowIndex(previousIndex(state.showIndex(), count));
    }
    state.setLoopFlag(state.settings().loopMode == 1);
    slideshow_.advance();
}

void ShowKeys::resumeLoop() {
    ViewerState& state = context_.state();
    show().showTimer().setEnabled(true);
    state.setResumeFlag(true);
    state.setLoopFlag(state.settings().loopMode == 1);
    show().setPausedMark(false);
}

void ShowKeys::pauseImage() {
    show().showTimer().setEnabled(false);
    show().setPausedMark(true);
}

void ShowKeys::togglePause() {
    const bool running = show().showTimer().enabled();
    show().showTimer().setEnabled(!running);
    show().setPausedMark(running);
}

void ShowKeys::zoom(double factor) {
    platform::Control& frame = show().pictureFrame();
    frame.setStretch(true);
    const platform::RectTwips r = frame.rect();
    frame.move(r.left, r.top, r.width * factor, r.height * factor);
    // Read again at the size the frame now needs.
    slideshow_.refit();
    show().centreFrame();
}

void ShowKeys::normalSize() {
    show().pictureFrame().setStretch(false);
    slideshow_.refit();
    show().centreFrame();
}

void ShowKeys::nextBackground() {
    ViewerSettings& settings = context_.state().settings();
    settings.colourIndex = nextColourIndex(settings.colourIndex);
    const common::Rgb colour = common::paletteColour(settings.colourIndex);
    context_.browser().setBackColor(colour);
    show().setBackColor(colour);
    context_.SaveViewerSettings(settings.startFolder);
}

}  // namespace viewer
