// The twenty thumbnail slots: placing picked files, the name boxes' marks, Clear and Reset, and
// opening a slot full screen.

#include "common/palette.h"
#include "common/text_case.h"
#include "viewer/viewer_program.h"

namespace viewer {

namespace {

const common::Rgb kMarked = common::paletteColour(common::kLightYellowIndex);
const common::Rgb kUnmarked = common::paletteColour(common::kBrightWhiteIndex);

}  // namespace

void ViewerProgram::wireSlots() {
    BrowserWindow& w = *browser_;
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        w.frame(i).onMouseUp = [this, i](const platform::MouseEvent&) { openSlotFullScreen(i); };
        platform::Control& box = w.nameBox(i);
        box.onGotFocus = [this, i] {
            colourNameBoxes(i);
            currentSlot = i;
            browser_->statusLine().setCaption(slotPath[i]);
        };
        box.onLostFocus = [this, i] { colourNameBoxes(i); };
    }
    w.referenceBox().onClick = [this] { showFullScreen(); };
}

void ViewerProgram::colourNameBoxes(int marked) {
    for (int i = 0; i < BrowserWindow::kSlots; ++i)
        browser_->nameBox(i).setBackColor(kUnmarked);
    platform::Control& box = browser_->nameBox(marked);
    if (!box.text().empty())
        box.setBackColor(kMarked);
}

void ViewerProgram::PlaceInNextSlot(bool fromKey) {
    BrowserWindow& w = *browser_;
    const std::string path = selectedFilePath();
    w.statusLine().setCaption(path);
    const bool loaded = loadIntoLoader(path);
    if (nextSlot > BrowserWindow::kSlots - 1)
        nextSlot = 0;
    const int slot = nextSlot;
    platform::Control& frame = w.frame(slot);
    if (loaded) {
        fitFrame(frame);
        frame.setPicture(w.loader().picture());
    } else {
        frame.setPicture(nullptr);
    }
    slotPath[slot] = path;
    w.nameBox(slot).setText(path);
    if (fromKey)
        HighlightNameBoxes();
    ++nextSlot;
}

void ViewerProgram::HighlightNameBoxes() {
    const std::string& status = browser_->statusLine().caption();
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        platform::Control& box = browser_->nameBox(i);
        if (!common::equalIgnoringCase(box.text(), status))
            box.setBackColor(kUnmarked);
        else if (!box.text().empty())
            box.setBackColor(kMarked);
    }
}

void ViewerProgram::openSlotFullScreen(int slot) {
    BrowserWindow& w = *browser_;
    w.fileList().setFocus();
    resumeFlag = 0;
    currentSlot = slot;
    if (slotPath[slot].empty())
        return;
    createShowWindow();
    w.statusLine().setCaption(slotPath[slot]);
    show_->nameLabel().setCaption(slotPath[slot]);
    show_->pictureFrame().setPicture(w.frame(slot).picture());
    show_->centreFrame();
    loopFlag = settings.loopMode == 1 ? 1 : 0;
    show_->nameLabel().setBackColor(kMarked);
    show_->show();
    w.hide();
}

void ViewerProgram::showFullScreen() {
    createShowWindow();
    show_->show();
    browser_->hide();
}

void ViewerProgram::clearSlots() {
    BrowserWindow& w = *browser_;
    SaveViewerSettings(w.fileList().path());
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        w.frame(i).setPicture(nullptr);
        slotPath[i].clear();
        w.nameBox(i).setText("");
        w.statusLine().setCaption("");
        w.nameBox(i).setBackColor(kUnmarked);
    }
    showIndex = 0;
    nextSlot = 0;
    if (w.windowState() != platform::WindowState::Maximized) {
        w.setWindowState(platform::WindowState::Maximized);
        // The resize of the maximised window runs its layout pass before the frames go back.
        desktop_.clock().processEvents();
    }
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        const SavedRect& r = savedFrameRect[i];
        w.frame(i).move(r.left, r.top, r.width, r.height);
    }
}

void ViewerProgram::resetSlots() {
    nextSlot = 0;
    showIndex = 0;
}

}  // namespace viewer
