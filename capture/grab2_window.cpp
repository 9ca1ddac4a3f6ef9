#include "capture/grab2_window.h"

#include "common/palette.h"
#include "platform/desktop.h"

namespace capture {

using platform::Control;
using platform::ControlKind;

Grab2Window::Grab2Window(platform::Desktop& desktop) : Form(desktop, "GRAB2") {
    setBorderStyle(platform::BorderStyle::None);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    // Esc closes the window from the keyboard, as a double-click does.
    setKeyPreview(true);
    setRect({0, 0, desktop.screen().widthTwips(), desktop.screen().heightTwips()});
    setWindowState(platform::WindowState::Maximized);

    Control& box = add({ControlKind::PictureBox, "Picture1", -1, {0, 0, 0, 0}});
    box.setAutoSize(true);
    Control& label = add({ControlKind::Label, "Label1", -1, {0, 0, 1200, 330}, "Label1", &box});
    label.setAutoSize(true);
    label.setBackColor(common::kWhite);
    label.setFont({"", 12, false});
    addTimer("Timer1", 10000, false);
}

void Grab2Window::centrePicture() {
    // The window is maximised without a border: it is the screen.
    platform::Control& box = picture();
    const double width = desktop().screen().widthTwips();
    const double height = desktop().screen().heightTwips();
    box.move((width - box.rect().width) / 2, (height - box.rect().height) / 2, box.rect().width,
             box.rect().height);
}

}  // namespace capture
