#include "capture/grab4_window.h"

namespace capture {

using platform::ControlKind;

Grab4Window::Grab4Window(platform::Desktop& desktop) : Form(desktop, "grab4") {
    constexpr double kWidth = 6720;
    constexpr double kHeight = 4230;
    setCaption("Form4");
    setRect({0, 0, kWidth, kHeight});
    // Esc leaves the viewer from the keyboard, as a double-click does; other keys go to the text.
    setKeyPreview(true);
    text_ = &add({.kind = ControlKind::TextBox,
                  .name = "Text1",
                  .rect = {0, 0, kWidth, kHeight},
                  .multiLine = true});
    text_->setScrollBars(platform::ScrollBars::Vertical);
    onResize.connect([this] { text().move(0, 0, rect().width, rect().height); });
}

}  // namespace capture
