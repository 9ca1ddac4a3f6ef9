#include "viewer/setup_dialog.h"

#include "common/files.h"
#include "common/palette.h"
#include "platform/desktop.h"

namespace viewer {

using platform::ControlKind;

SetupDialog::SetupDialog(platform::Desktop& desktop, const common::AppIdentity& identity,
                         const std::string& settingsFile, ViewerSettings& settings)
    : Form(desktop, "Form4") {
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setBorderStyle(platform::BorderStyle::FixedDialog);
    addControls();
    setCaption(identity.title);
    setRect({(desktop.screen().widthTwips() - kWidth) / 2,
             (desktop.screen().heightTwips() - kHeight) / 2, kWidth, kHeight});
    // A file that cannot be read leaves the values in force: start-up has just rewritten it.
    if (const auto content = common::readFile(settingsFile)) {
        if (const auto read = parseViewerSettings(*content))
            settings = *read;
    }
    intervalBox().setText(formatInterval(settings.intervalSeconds));
    swatch().setBackColor(common::paletteColour(settings.colourIndex));
    if (settings.loopMode == 0)
        singleOption().setValue(1);
    hideFileNameBox().setValue(settings.hideFileName != 0 ? 1 : 0);
}

void SetupDialog::addControls() {
    const platform::Font big{"", 12, false};
    add({ControlKind::Label,
         "Label1",
         -1,
         {60, 60, 2475, 675},
         "Timer interval between each image, in sec."})
        .setFont(big);
    platform::Control& interval = add({.kind = ControlKind::TextBox,
                                       .name = "Text1",
                                       .rect = {2640, 120, 495, 435},
                                       .multiLine = true});
    interval.setAlignment(platform::Alignment::Center);
    interval.setFont(big);
    platform::Control& loop =
        add({ControlKind::Frame, "Frame1", -1, {60, 840, 3375, 735}, "Loop Mode"});
    loop.setFont(big);
    add({ControlKind::OptionButton, "Option1", -1, {120, 360, 2235, 315}, "Single", &loop})
        .setFont(big);
    platform::Control& continuous = add(
        {ControlKind::OptionButton, "Option2", -1, {1680, 360, 1575, 315}, "Continuous", &loop});
    continuous.setFont(big);
    continuous.setValue(1);
    add({ControlKind::CheckBox,
         "Check1",
         -1,
         {120, 1740, 3315, 375},
         "Hide file name on full screen"})
        .setFont({"", 9.75, false});
    add({ControlKind::Label, "Label2", -1, {120, 2280, 2115, 375}, "Background Color"})
        .setFont(big);
    add({ControlKind::TextBox, "Text2", -1, {2340, 2220, 675, 495}});
}

}  // namespace viewer
