#include "viewer/slideshow.h"

#include "common/palette.h"
#include "viewer/viewer_program.h"

namespace viewer {

Slideshow::Slideshow(ViewerProgram& program, ViewerContext& context)
    : program_(program), context_(context) {
    BrowserWindow& w = context_.browser();
    for (int i = 0; i < BrowserWindow::kSlots; ++i)
        w.frame(i).onMouseUp = [this, i](const platform::MouseEvent&) { openSlotFullScreen(i); };
    w.referenceBox().onClick = [this] { showFullScreen(); };
}

ShowWindow& Slideshow::window() {
    platform::Loaded<ShowWindow>& show = context_.showWindow();
    if (show)
        return *show;
    ShowWindow& made =
        show.load(context_.desktop(), context_.identity(), context_.state().settings());
    made.pictureFrame().onClick = [this] { close(); };
    made.onMouseUp = [this](const platform::MouseEvent&) { close(); };
    made.onClose = [this](platform::CloseReason) { closedBySystem(); };
    made.onKeyDown = [this](platform::KeyEvent& event) {
        event.handled = program_.fileCommands().showKey(event.keyCode);
    };
    return made;
}

void Slideshow::openSlotFullScreen(int slot) {
    BrowserWindow& w = context_.browser();
    ViewerState& state = context_.state();
    w.fileList().setFocus();
    state.setResumeFlag(false);
    state.setCurrentSlot(slot);
    const std::string path = state.slotPath(slot);
    if (path.empty())
        return;
    ShowWindow& show = window();
    w.statusLine().setCaption(path);
    show.nameLabel().setCaption(path);
    show.pictureFrame().setPicture(w.frame(slot).picture());
    show.centreFrame();
    state.setLoopFlag(state.settings().loopMode == 1);
    show.nameLabel().setBackColor(common::paletteColour(common::kLightYellowIndex));
    show.show();
    w.hide();
}

void Slideshow::showFullScreen() {
    window().show();
    context_.browser().hide();
}

void Slideshow::close() {
    context_.showWindow()->showTimer().setEnabled(false);
    context_.state().setResumeFlag(false);
    program_.thumbnailSlots().HighlightNameBoxes();
    context_.browser().show();
    // Called from the window's own handlers: it goes once they have returned.
    context_.showWindow().unload();
}

void Slideshow::closedBySystem() {
    context_.browser().show();
    context_.showWindow().unload();
}

}  // namespace viewer
