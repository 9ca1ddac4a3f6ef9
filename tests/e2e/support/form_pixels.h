#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <utility>

#include "platform/form.h"
#include "tests/e2e/support/x_session.h"
#include "tests/support/fake_desktop.h"

namespace e2e {

// Twips per pixel in the session, as the programs on it reckon them: 1440 over the screen's
// logical DPI. Reports a failure when the session is not at the 96 DPI the suites expect.
double sessionTwipsPerPixel();

// Two colours within a tolerance on each channel, for pixels read back from the screen.
bool nearColour(const QColor& a, const QColor& b, int tolerance = 8);

// A control's rectangle in pixels of its window's inner area, placed as the Qt host places it:
// each twips value rounded on its own, a control inside a frame offset by the frame.
QRect pixelRect(const platform::Control& control);
// The size of a form's inner area in pixels.
QSize pixelSize(const platform::Form& form);

// Where the inner area of a window of fixed size begins, in window coordinates: below the menu
// bar, which takes the rest of the window's height.
QPoint innerOrigin(const QString& window, const platform::Form& form);
// Chooses an item of the first menu of a window of fixed size with the keyboard, the way a user
// who opened the menu with a click goes down to it; true when the menu opened.
bool chooseFromFirstMenu(const QString& window, const platform::Form& form,
                         const std::string& item);

// A window of a program as its form defines it, built on the fake desktop in the test process,
// so that the places the tests click follow the program's own definition.
template <typename Window>
class FormModel {
  public:
    // The window's own arguments after the desktop, as the program passes them.
    template <typename... Args>
    explicit FormModel(Args&&... args) : window_(desktop_, std::forward<Args>(args)...) {}

    Window& form() { return window_; }
    const Window& form() const { return window_; }
    QRect rect(const std::string& control, int index = -1) const {
        return pixelRect(window_.control(control, index));
    }
    QPoint centre(const std::string& control, int index = -1) const {
        return rect(control, index).center();
    }
    QSize size() const { return pixelSize(window_); }

  private:
    fake::FakeDesktop desktop_;
    Window window_;
};

}  // namespace e2e
