#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

#include "tests/e2e/support/form_pixels.h"
#include "viewer/browser_window.h"
#include "viewer/layout.h"

namespace e2e {

// Where the viewer's browser shows its controls on the screen: the program's own definition,
// laid out as the window lays it out, in the inner area found on a screenshot.
class BrowserPlaces {
  public:
    // The window's inner area on the screen, found below the menu bar by the help icon, whose
    // brown frame starts at its place in the design: the layout leaves picture boxes where they
    // are. Empty when the icon is not on the screen.
    QRect innerArea(const QString& window, const QImage& shot) const;
    // Lays the model out in an inner area of that size, as the window does.
    void layOut(const QSize& inner);
    // A control's place on the screen in the window laid out in that inner area.
    QRect laidOut(const QRect& inner, const std::string& control, int index = -1);
    const viewer::BrowserWindow& form() const { return browser_.form(); }
    // The model as last laid out, for the places of its controls.
    const FormModel<viewer::BrowserWindow>& model() const { return browser_; }

  private:
    FormModel<viewer::BrowserWindow> browser_;
    // The program takes its layout's ratios from the design, before the window is shown.
    const std::vector<viewer::LayoutRatios> designRatios_ =
        viewer::recordLayout(browser_.form(), viewer::BrowserWindow::kDesignInnerWidth,
                             viewer::BrowserWindow::kDesignInnerHeight);
};

}  // namespace e2e
