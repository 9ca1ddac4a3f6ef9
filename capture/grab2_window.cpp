#include "capture/grab2_window.h"

#include "common/palette.h"
#include "platform/desktop.h"

namespace capture {

using platform::Control;
using platform::ControlKind;

Grab2Window::Grab2Window(platform::Desktop& desktop) : Form(desktop, "GRAB2") {
    borderStyle = platform::BorderStyle::None;
    controlBox = false;
    minButton = false;
    maxButton = false;
    showInTaskbar = false;
    // Esc closes the window from the keyboard, as a double-click does.
    keyPreview = true;
    setRect({0, 0, desktop.screenWidthTwips(), desktop.screenHeightTwips()});
    setWindowState(platform::WindowState::Maximized);

    Control& box = add({ControlKind::PictureBox, "Picture1", -1, {0, 0, 0, 0}});
    box.autoSize = true;
    Control& label = add({ControlKind::Label, "Label1", -1, {0, 0, 1200, 330}, "Label1", &box});
    label.autoSize = true;
    label.setBackColor(common::kWhite);
    label.setFont({"", 12, false});
    addTimer("Timer1", 10000, false);
}

void Grab2Window::centrePicture() {
    // The window is maximised without a border: it is the screen.
    platform::Control& box = picture();
    const double width = desktop().screenWidthTwips();
    const double height = desktop().screenHeightTwips();
    box.move((width - box.rect().width) / 2, (height - box.rect().height) / 2, box.rect().width,
             box.rect().height);
}

}  // namespace capture
