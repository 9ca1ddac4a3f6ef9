/*
 * Builds the features around one shared context and connects the browser's events to them. Each
 * handler is a lambda that captures the program object and forwards to a single feature method, so
 * an event reaches a feature without the browser knowing any of them. Shared values such as the
 * settings and the slot paths pass between features through the context's state.
 */
#include "viewer/viewer_program.h"

namespace viewer {

// The slideshow and its key handler need each other. The slideshow is made first and gets a lambda
// that looks up `showKeys_` when a key arrives, by which time that member exists; calling it
// during construction would reach an unbuilt object.
ViewerProgram::ViewerProgram(platform::Desktop& desktop)
    : context_(desktop),
      lists_(context_),
      slots_(context_),
      show_(context_, slots_, [this](platform::KeyEvent& event) { showKeys_.keyDown(event); }),
      setup_(context_, show_),
      files_(context_, lists_, slots_),
      showKeys_(context_, show_, files_),
      shell_(context_, lists_, slots_, show_, setup_) {
    wireBrowser();
}

void ViewerProgram::wireBrowser() {
    using platform::KeyEvent;
    using platform::MouseEvent;
    BrowserWindow& w = context_.browser();

    w.onResize.connect([this] { slots_.layoutPass(); });
    w.onClose.connect([this](platform::CloseReason) { shell_.closing(); });
    w.onKeyDown.connect([this](KeyEvent& event) { files_.keyDown(event); });

    w.menu("setup").onClick.connect([this] { setup_.showDialog(); });
    w.menu("loopits").onClick.connect([this] { show_.loopCommand(); });
    // Hidden and disabled: only the Loop command runs these two variants.
    w.menu("auto").onClick.connect([this] { show_.startShow(false); });
    w.menu("autoloop").onClick.connect([this] { show_.startShow(true); });
    w.resetMenu().onClick.connect([this] { slots_.resetSlots(); });
    w.clearMenu().onClick.connect([this] { slots_.clearSlots(); });
    w.printMenu().onClick.connect([this] { files_.printBrowser(); });
    w.renameMenu().onClick.connect([this] { files_.renameCommand(); });
    w.deleteMenu().onClick.connect([this] { files_.DeleteCurrentFile(); });
    w.helpContentsMenu().onClick.connect([this] { files_.ShowHelpContents(); });
    w.aboutMenu().onClick.connect([this] { shell_.showAbout(); });
    w.exitMenu().onClick.connect([this] { shell_.exitCommand(); });

    w.driveList().onClick.connect([this] { lists_.driveChanged(); });
    w.folderList().onDblClick.connect([this] { lists_.folderChanged(); });
    w.folderList().onKeyDown.connect([this](KeyEvent& event) { lists_.openFolderOnEnter(event); });
    // A click is handled in two halves: the press places the file and puts its path on the status
    // line, then the release marks the name boxes against that line. For the keyboard, the release
    // does both.
    w.fileList().onMouseDown.connect([this](const MouseEvent&) { slots_.placeOnMouseDown(); });
    w.fileList().onMouseUp.connect([this](const MouseEvent&) { slots_.HighlightNameBoxes(); });
    w.fileList().onKeyDown.connect(
        [this](KeyEvent& event) { lists_.moveSelectionSideways(event); });
    w.fileList().onKeyUp.connect([this](KeyEvent& event) { slots_.placeOnKeyUp(event); });

    // The slot number is captured by value, since the handlers run long after the loop variable is
    // gone.
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        w.frame(i).onMouseUp.connect([this, i](const MouseEvent&) { show_.openSlotFullScreen(i); });
        w.nameBox(i).onGotFocus.connect([this, i] { slots_.chooseSlot(i); });
        w.nameBox(i).onLostFocus.connect([this, i] { slots_.colourNameBoxes(i); });
    }
    w.referenceBox().onClick.connect([this] { show_.showFullScreen(); });
    w.helpIcon().onClick.connect([this] { showKeys_.showHotKeyHelp(); });
}

}  // namespace viewer
