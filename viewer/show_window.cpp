/*
 * Builds the borderless full-screen form with its picture frame, name label and timer, then
 * applies the settings to them. The timer is created stopped; starting it, choosing pictures and
 * handling events are left to the code that uses the window. Whether the show is paused is kept as
 * the label's colour, not in a flag of its own.
 */
#include "viewer/show_window.h"

#include <algorithm>

#include "common/palette.h"
#include "platform/desktop.h"

namespace viewer {

using platform::ControlKind;

namespace {

const common::Rgb kRunningMark = common::paletteColour(common::kBrightWhiteIndex);
const common::Rgb kPausedMark = common::paletteColour(common::kLightYellowIndex);

}  // namespace

ShowWindow::ShowWindow(platform::Desktop& desktop, const common::AppIdentity& identity,
                       const ViewerSettings& settings)
    : Form(desktop, "Form2") {
    setBorderStyle(platform::BorderStyle::None);
    setKeyPreview(true);
    setWindowState(platform::WindowState::Maximized);
    // Nothing covers the show: no panel, no window kept on top.
    setFullScreen(true);
    setBackColor(common::kBlack);
    platform::Control& frame = add({ControlKind::Image, "Image1", -1, {0, 0, 9375, 6615}});
    frame.setBorder(true);
    platform::Control& label =
        add({ControlKind::Label, "Label3", -1, {0, 0, 1500, 375}, "file name"});
    label.setBorder(true);
    label.setAutoSize(true);
    label.setFont({"", 12, true});
    label.setBackColor(kRunningMark);
    label.setCursorName("pointing-hand");
    addTimer("Timer1", 0, false);

    setIntervalSeconds(settings.intervalSeconds);
    setCaption(identity.title);
    frame.setStretch(false);
    setBackColor(common::paletteColour(settings.colourIndex));
}

// A result of zero or less becomes 100 ms, and one above a day is cut to 86,400,000 ms; what lies
// between is used as it is.
void ShowWindow::setIntervalSeconds(float seconds) {
    const int ms = intervalMilliseconds(seconds);
    showTimer().setInterval(ms <= 0 ? kShortestIntervalMs : std::min(ms, kLongestIntervalMs));
}

// On a screen 15360 twips wide, a frame of 18000 gets left = 7680 - 9000 = -1320, so 1320 twips
// hang over on each side.
void ShowWindow::centreFrame() {
    platform::Control& frame = pictureFrame();
    const platform::RectTwips r = frame.rect();
    frame.move(desktop().screen().widthTwips() / 2 - r.width / 2,
               desktop().screen().heightTwips() / 2 - r.height / 2, r.width, r.height);
}

// Compares with the exact mark colour, so giving the label any other background makes the show
// count as running.
bool ShowWindow::pausedMark() const {
    return nameLabel().backColor() == kPausedMark;
}

void ShowWindow::setPausedMark(bool paused) {
    nameLabel().setBackColor(paused ? kPausedMark : kRunningMark);
}

}  // namespace viewer
