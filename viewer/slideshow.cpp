/*
 * Runs the full-screen show on a window that is made on demand and unloaded at each close, so its
 * methods fetch it through window() instead of keeping a reference. A timed show moves by timer
 * ticks: each one puts up the file at the slideshow position, moves the position on and starts
 * reading the next picture. The position, resume flag and loop flag live in the shared viewer
 * state and outlast the window, while the pause and end marks are lost with it. Ending the show
 * stops the timer, brings the browser back and unloads the window.
 */
#include "viewer/slideshow.h"

#include <cstddef>
#include <utility>

#include "common/files.h"
#include "common/palette.h"
#include "platform/printing.h"
#include "viewer/folder_lists.h"
#include "viewer/viewer_context.h"

namespace viewer {

namespace {

constexpr const char* kNoImageFile = "No image file in the current directory!";
constexpr const char* kPrintFailed =
    "The form can't be printed or Cancel is selected.  Please check your printer setting up "
    "properly.";

}  // namespace

Slideshow::Slideshow(ViewerContext& context, ThumbnailSlots& slots, KeyHandler showKeys)
    : context_(context), slots_(slots), showKeys_(std::move(showKeys)), pictures_(context) {}

ShowWindow& Slideshow::window() {
    platform::Loaded<ShowWindow>& show = context_.showWindow();
    if (show)
        return *show;
    ViewerState& state = context_.state();
    ShowWindow& made = show.load(context_.desktop(), context_.identity(), state.settings());
    wire(made);

    // The resume flag means a timed show was on: the new window is shown at once, without a slot's
    // picture, and the flag is used up. Otherwise the window is filled from the current slot and
    // stays hidden until the caller shows it.
    if (state.resumeFlag()) {
        made.show();
        state.setResumeFlag(false);
        return made;
    }
    const int slot = state.currentSlot();
    const std::string path = state.slotPath(slot);
    context_.browser().statusLine().setCaption(path);
    made.nameLabel().setCaption(path);
    made.pictureFrame().setPicture(slotPicture(slot, made.pictureFrame()));
    made.centreFrame();
    made.nameLabel().setVisible(state.settings().hideFileName != 1);
    return made;
}

void Slideshow::wire(ShowWindow& made) {
    made.pictureFrame().onClick.connect([this] { close(NameMatch::Exact); });
    made.onMouseUp.connect([this](const platform::MouseEvent&) { close(NameMatch::SameFile); });
    made.onClose.connect([this](platform::CloseReason) { closedBySystem(); });
    made.nameLabel().onClick.connect([this] { printShow(); });
    made.showTimer().onTick.connect([this] { tick(); });
    made.onKeyDown.connect([this](platform::KeyEvent& event) { showKeys_(event); });
}

void Slideshow::openSlotFullScreen(int slot) {
    BrowserWindow& w = context_.browser();
    ViewerState& state = context_.state();
    w.fileList().setFocus();
    // Both are set before window() is called: a flag still set would make a new window skip the
    // slot's picture, and a new window reads the current slot to know what to load.
    state.setResumeFlag(false);
    state.setCurrentSlot(slot);
    const std::string path = state.slotPath(slot);
    if (path.empty())
        return;
    // A window made now already shows the slot; one kept from before is given it.
    const bool made = !context_.showWindow();
    ShowWindow& show = window();
    if (!made) {
        w.statusLine().setCaption(path);
        show.nameLabel().setCaption(path);
        show.pictureFrame().setPicture(slotPicture(slot, show.pictureFrame()));
        show.centreFrame();
    }
    state.setLoopFlag(state.settings().loopMode == 1);
    // The timer is not started here; with the mark set, advance() also leaves it off, so stepping
    // does not set the show running.
    show.setPausedMark(true);
    show.show();
    w.hide();
}

void Slideshow::showFullScreen() {
    window().show();
    context_.browser().hide();
}

void Slideshow::loopCommand() {
    // Checked before startShow(), so an empty list does not bring up a show window.
    if (context_.browser().fileList().entries().empty()) {
        context_.desktop().dialogs().messageBox(kNoImageFile, platform::Buttons::Ok,
                                                platform::Icon::None, common::kViewerAppTitle);
        return;
    }
    startShow(context_.state().settings().loopMode == 1);
}

// The position is not moved here, so the first tick puts the same file up again. From position 2,
// entry 2 is shown now and at the first tick, and entry 3 at the second.
void Slideshow::startShow(bool loop) {
    ShowWindow& show = window();
    ViewerState& state = context_.state();
    show.showTimer().setEnabled(true);
    show.show();
    // Set only after window() has run, because window() clears the flag when it has to make the
    // window.
    state.setResumeFlag(true);
    state.setLoopFlag(loop);
    show.setBackColor(common::paletteColour(state.settings().colourIndex));
    if (const auto path = entryPath(state.showIndex())) {
        show.nameLabel().setCaption(*path);
        context_.browser().statusLine().setCaption(*path);
        // A file that is no picture leaves the previous one up.
        if (platform::Picture picture = pictures_.read(*path, show.pictureFrame()))
            show.pictureFrame().setPicture(std::move(picture));
    }
    show.centreFrame();
    readNextAhead();
}

void Slideshow::advance() {
    ShowWindow& show = window();
    ViewerState& state = context_.state();
    show.showTimer().setEnabled(!show.pausedMark());
    if (const auto path = entryPath(state.showIndex())) {
        show.nameLabel().setCaption(*path);
        if (platform::Picture picture = pictures_.read(*path, show.pictureFrame()))
            show.pictureFrame().setPicture(std::move(picture));
    }
    // Taken from the label, so when the position has no entry the status line keeps the name still
    // shown.
    context_.browser().statusLine().setCaption(show.nameLabel().caption());
    show.centreFrame();
    state.setShowIndex(state.showIndex() + 1);
    show.setEndReached(false);
    // With three files and position 2, entry 2 goes up, the position becomes 3 and wraps to 0.
    // Without looping the end mark is then set, so the last picture stays for its interval before
    // the next tick closes the show. A step made before that tick shows entry 0 and clears the
    // mark, unless the list has just one file.
    if (state.showIndex() >= static_cast<int>(context_.browser().fileList().entries().size())) {
        state.setShowIndex(0);
        if (!state.loopFlag())
            show.setEndReached(true);
    }
    readNextAhead();
}

// The label's caption serves as the path of the picture shown, so it must stay a full path. If the
// file no longer reads, the old picture stays; the frame is not centred again here.
void Slideshow::refit() {
    ShowWindow& show = window();
    const std::string& path = show.nameLabel().caption();
    if (path.empty())
        return;
    if (platform::Picture picture = pictures_.read(path, show.pictureFrame()))
        show.pictureFrame().setPicture(std::move(picture));
}

void Slideshow::readNextAhead() {
    if (const auto next = entryPath(context_.state().showIndex()))
        pictures_.readAhead(*next);
}

platform::Picture Slideshow::slotPicture(int slot, const platform::Control& frame) {
    const std::string& path = context_.state().slotPath(slot);
    platform::Picture picture = path.empty() ? nullptr : pictures_.read(path, frame);
    return picture ? picture : context_.browser().frame(slot).picture();
}

void Slideshow::tick() {
    ShowWindow& show = window();
    if (!show.endReached()) {
        advance();
        return;
    }
    show.setEndReached(false);
    close(NameMatch::Exact);
}

void Slideshow::close(NameMatch match) {
    // Looks at the loaded window directly, since window() would make a new one just to stop its
    // timer.
    if (ShowWindow* show = context_.showWindow().get())
        show->showTimer().setEnabled(false);
    context_.state().setResumeFlag(false);
    slots_.HighlightNameBoxes(match);
    context_.browser().show();
    // Called from the window's own handlers: it goes once they have returned.
    context_.showWindow().unload();
}

void Slideshow::endShow() {
    close(NameMatch::Exact);
}

// Unlike close(), this leaves the resume flag alone: if it is still set, the next call of window()
// shows the new window at once.
void Slideshow::closedBySystem() {
    context_.browser().show();
    context_.showWindow().unload();
}

void Slideshow::printShow() {
    ShowWindow& show = window();
    // The timer stays off after printing, whether it worked or not; the next advance() starts it
    // again unless the show is marked paused.
    show.showTimer().setEnabled(false);
    if (context_.desktop().printing().printForm(
            show, platform::printJobName(common::kViewerAppTitle, show.nameLabel().caption())))
        return;
    context_.desktop().dialogs().messageBox(kPrintFailed, platform::Buttons::Ok,
                                            platform::Icon::None, common::kViewerAppTitle);
}

std::optional<std::string> Slideshow::entryPath(int index) const {
    const platform::Control& files = context_.browser().fileList();
    // The range is checked as int before the cast below, which would turn a negative index into a
    // huge one.
    if (index < 0 || index >= static_cast<int>(files.entries().size()))
        return std::nullopt;
    return pathInFolder(files.path(), files.entries()[static_cast<std::size_t>(index)]);
}

}  // namespace viewer
