#include "capture/grab2_window.h"

#include "common/palette.h"
#include "platform/desktop.h"

namespace capture {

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
    // The system's window colour, on the screen and on the printed page.
    setBackColor(common::kWhite);

    // Before the first picture the box is as wide as the screen: the date label inside it, as
    // long as the locale writes the date and time, is never cut.
    constexpr platform::RectTwips kLabelRect{0, 0, 1200, 330};
    const platform::RectTwips emptyBox{0, 0, desktop.screen().widthTwips(), kLabelRect.height};
    picture_ = &add({ControlKind::PictureBox, "Picture1", -1, emptyBox});
    picture_->setAutoSize(true);
    picture_->setBackColor(common::kWhite);
    dateLabel_ = &add({ControlKind::Label, "Label1", -1, kLabelRect, "Label1", picture_});
    dateLabel_->setAutoSize(true);
    dateLabel_->setBackColor(common::kWhite);
    dateLabel_->setFont({"", 12, false});
    hideTimer_ = &addTimer("Timer1", 10000, false);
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
