/*
 * Gives the form `resize` its fixed caption and rectangle.
 */
#include "capture/resize_window.h"

namespace capture {

ResizeWindow::ResizeWindow(platform::Desktop& desktop) : Form(desktop, "resize") {
    setCaption("Form1");
    setRect({0, 0, 2355, 900});
}

}  // namespace capture
