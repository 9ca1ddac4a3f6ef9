#include "platform/about_box.h"

#include "platform/desktop.h"

namespace platform {

namespace {

constexpr Rgb kLightYellow{255, 255, 192};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 192, 0};

}  // namespace

AboutBox::AboutBox(Desktop& desktop, const common::AppIdentity& identity, Picture icon)
    : Form(desktop, "AboutBox") {
    setCaption("About");
    setBorderStyle(BorderStyle::FixedDialog);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setBackColor(kLightYellow);

    Control& title = add({ControlKind::Label, "Lbl_IconWorks", -1, {240, 240, 4920, 735}});
    title.setCaption(identity.title);
    title.setFont({"serif", 18, true});
    title.setForeColor(kRed);
    title.setAlignment(Alignment::Center);
    title.setBorder(true);
    Control& version = add({ControlKind::Label, "Lbl_Version", -1, {1200, 1200, 3960, 375}});
    version.setCaption(identity.versionText);
    version.setFont({"serif", 12, false});
    version.setForeColor(kRed);
    add({ControlKind::PictureBox, "Pic_ApplicationIcon", -1, {360, 1140, 540, 540}})
        .setPicture(std::move(icon));
    add({ControlKind::Line, "Line1", -1, {240, 1920, 4920, 0}});
    Control& ok = add({ControlKind::CommandButton, "Cmd_OK", -1, {2040, 2220, 1320, 495}, "OK"});
    ok.setBackColor(kGreen);
    ok.setDefault(true);
    ok.setCancel(true);
    ok.onClick.connect([this] { unload(); });
    onClose.connect([this](CloseReason) { unload(); });

    setTopmost(true);
    Screen& screen = desktop.screen();
    setRect({(screen.widthTwips() - kWidth) / 2, (screen.heightTwips() - kHeight) / 2, kWidth,
             kHeight});
}

}  // namespace platform
