#include "capture/options_panel.h"

#include "capture/capture_context.h"
#include "capture/program_icon.h"
#include "capture/startup_help.h"
#include "common/fields.h"
#include "common/palette.h"

namespace capture {

using platform::WindowState;

OptionsPanel::OptionsPanel(CaptureContext& context) : context_(context) {}

void OptionsPanel::colourCheck(platform::Control& box) {
    box.setForeColor(box.value() == 1 ? common::kBlue : common::kRed);
}

void OptionsPanel::keyDown(platform::KeyEvent& event) {
    if (event.keyCode == platform::key::kF1) {
        ShowHelpContents();
        event.handled = true;
    }
}

void OptionsPanel::showHotKeys() {
    context_.untitledMessage(hotKeyText());
}

void OptionsPanel::printerSetup() {
    context_.desktop().printing().printerSetup();
}

void OptionsPanel::ShowStartupHelp() {
    for (const std::string& text : startupHelpTexts())
        context_.untitledMessage(text);
}

void OptionsPanel::ShowHelpContents() {
    context_.desktop().help().showHelp(context_.paths().helpFile, platform::kHelpKey, "contents");
}

void OptionsPanel::toggleOnlineHelp() {
    platform::MenuItem& item = context_.mainWindow().onlineHelpItem();
    item.setChecked(!item.checked());
    context_.state().setShowOnlineHelp(item.checked() ? 1 : 0);
}

void OptionsPanel::showAbout() {
    platform::AboutBox& about = about_.load(context_.desktop(), context_.identity(), programIcon());
    about.show();
}

void OptionsPanel::closeAboutOnce() {
    about_.unload();
    MainWindow& main = context_.mainWindow();
    main.repaint();
    main.aboutTimer().setEnabled(false);
}

void OptionsPanel::startViewer() {
    // The viewer is the executable beside this one; quoted, so a folder with blanks stays one
    // argument.
    const std::string viewer = context_.paths().programFolder + "/lumora";
    platform::Processes& processes = context_.desktop().processes();
    const std::optional<int> task = processes.startProgram(common::quoted(viewer));
    if (!task) {
        context_.message("The viewer " + viewer + " cannot be started.", platform::Buttons::Ok,
                         platform::Icon::Exclamation);
        return;
    }
    processes.activateTask(*task);
    // Nothing follows the half second, so a program that begins to end meanwhile just ends.
    static_cast<void>(context_.wait(0.5));
}

void OptionsPanel::reportPrintKeyHeld() {
    context_.message(
        "Another program holds the Print Screen key: Print and Alt+Print go to it, not to "
        "Grabbit. Free the key in that program or in the desktop's keyboard settings and start "
        "Grabbit again, or let that program copy its screenshots to the clipboard: Grabbit "
        "captures every picture that is put there.",
        platform::Buttons::Ok, platform::Icon::Information);
}

void OptionsPanel::DefineATC() {
    // An open window is only brought up again, with what is typed in it.
    if (!definesize_) {
        DefinesizeWindow& window = definesize_.load(context_.desktop());
        window.showArea(context_.identity().title, context_.state().captureRect());
        window.doneButton().onClick.connect([this] { definesizeDone(); });
        // The close box stores nothing and leaves the main window as it is.
        window.onClose.connect([this](platform::CloseReason) { definesize_.unload(); });
    }
    definesize_->show();
    context_.mainWindow().setWindowState(WindowState::Minimized);
}

void OptionsPanel::definesizeDone() {
    const DefinesizeWindow* window = definesize_.get();
    const DefinesizeWindow::TypedArea typed = window->typedRect();
    // A box without a usable number changes nothing of the area in force: the user is told
    // which box it is, and the window stays open on it to be typed again.
    if (!typed.rect) {
        context_.message(std::string("The box for the ") + typed.badField +
                             " edge does not hold a whole number of pixels. Please type it again.",
                         platform::Buttons::Ok, platform::Icon::Exclamation);
        // The window may have been closed, or closed and opened anew, behind the box.
        if (definesize_.get() != window || context_.ending())
            return;
        typed.badBox->setFocus();
        typed.badBox->selectAllText();
        return;
    }
    context_.state().setCaptureRect(*typed.rect);
    context_.mainWindow().setWindowState(WindowState::Normal);
    definesize_.unload();
}

void OptionsPanel::closeWindows() {
    definesize_.unload();
    about_.unload();
}

}  // namespace capture
