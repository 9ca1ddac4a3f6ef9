/*
 * Builds the fixed-size settings dialog: the constructor removes the title-bar buttons, adds the
 * controls and then centres the window. No event is wired and no stored setting is read here. The
 * accessors in the header find the controls by the names given in addControls(), so a name has to
 * change in both places at once.
 */
#include "viewer/setup_dialog.h"

#include "platform/desktop.h"

namespace viewer {

using platform::ControlKind;

SetupDialog::SetupDialog(platform::Desktop& desktop, const common::AppIdentity& identity)
    : Form(desktop, "Form4") {
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setBorderStyle(platform::BorderStyle::FixedDialog);
    addControls();
    setCaption(identity.title);
    // Half of the space left over goes on each side: on a screen 15360 twips wide the left edge is
    // (15360 - 3495) / 2 = 5932.5.
    setRect({(desktop.screen().widthTwips() - kWidth) / 2,
             (desktop.screen().heightTwips() - kHeight) / 2, kWidth, kHeight});
}

void SetupDialog::addControls() {
    // Hands back the added control so that the caller can go on with it, setting an alignment or a
    // value or keeping it as a parent.
    const auto addInFont = [this](platform::ControlSpec spec, double points) -> platform::Control& {
        platform::Control& control = add(std::move(spec));
        control.setFont({"", points, false});
        return control;
    };
    addInFont({ControlKind::Label,
               "Label1",
               -1,
               {60, 60, 2475, 675},
               "Timer interval between each image, in sec."},
              12);
    addInFont({.kind = ControlKind::TextBox,
               .name = "Text1",
               .rect = {2640, 120, 495, 435},
               .multiLine = true},
              12)
        .setAlignment(platform::Alignment::Center);
    // Has to be added before the two option buttons, which take its address as their parent.
    platform::Control& loop =
        addInFont({ControlKind::Frame, "Frame1", -1, {60, 840, 3375, 735}, "Loop Mode"}, 12);
    addInFont({ControlKind::OptionButton, "Option1", -1, {120, 360, 2235, 315}, "Single", &loop},
              12);
    addInFont(
        {ControlKind::OptionButton, "Option2", -1, {1680, 360, 1575, 315}, "Continuous", &loop}, 12)
        .setValue(1);
    addInFont({ControlKind::CheckBox,
               "Check1",
               -1,
               {120, 1740, 3315, 375},
               "Hide file name on full screen"},
              9.75);
    addInFont({ControlKind::Label, "Label2", -1, {120, 2280, 2115, 375}, "Background Color"}, 12);
    add({ControlKind::TextBox, "Text2", -1, {2340, 2220, 675, 495}});
    addInFont({ControlKind::CommandButton, "Command1", -1, {420, 2880, 1275, 555}, "Save"}, 18);
    addInFont({ControlKind::CommandButton, "Command2", -1, {1860, 2880, 1275, 555}, "Cancel"}, 18);
    add({ControlKind::Line, "Line1", -1, {0, 3540, 3480, 0}});
    addInFont({ControlKind::CommandButton, "Command3", -1, {420, 3660, 2715, 615}, "Print Setup"},
              12);
}

}  // namespace viewer
