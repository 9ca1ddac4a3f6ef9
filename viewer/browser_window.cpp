/*
 * Builds the browser's controls and menus once, from the constructor, at the coordinates of the
 * 9600 by 6630 design. The accessors in the header find each control and menu item again by the
 * name given here, so a name changed in one place must be changed in the other. A thumbnail slot
 * is a pair, a frame and a name box added in separate loops and tied together only by their shared
 * index.
 */
#include "viewer/browser_window.h"

#include "common/palette.h"
#include "viewer/viewer_icon.h"

namespace viewer {

using platform::ControlKind;

namespace {

// Twenty slots fill four rows of five. Slot 7 falls in column 7 % 5 = 2 and row 7 / 5 = 1, so its
// frame starts at left 5100, top 1560. Columns are 1440 apart and slots 1455 wide, so neighbours
// overlap by 15.
constexpr double kColumnLefts[] = {2220, 3660, 5100, 6540, 7980};
constexpr double kFrameTops[] = {120, 1560, 3000, 4440};
constexpr double kNameBoxTops[] = {1260, 2700, 4140, 5640};
constexpr double kSlotWidth = 1455;

}  // namespace

BrowserWindow::BrowserWindow(platform::Desktop& desktop) : Form(desktop, "startfrm") {
    // The form must see keys before the focused control does, or the hot keys would work only
    // while certain controls had the focus.
    setKeyPreview(true);
    setRect({0, 0, kDesignWidth, kDesignHeight});
    setWindowState(platform::WindowState::Maximized);
    addControls();
    addMenus();
}

void BrowserWindow::addControls() {
    add({ControlKind::DriveList, "Drive1", -1, {120, 840, 1995, 315}});
    add({ControlKind::FolderList, "Dir1", -1, {120, 1200, 1995, 1155}});
    add({ControlKind::FileList, "File1", -1, {120, 2400, 1995, 3930}})
        .setPattern("*.bmp;*.wmf;*.ico");

    platform::Control& help = add({ControlKind::PictureBox, "Picture1", -1, {780, 60, 540, 540}});
    help.setPicture(viewerIcon());
    help.setCursorName("pointing-hand");
    // This box stays hidden and takes its size from the picture put in it, not from the rectangle
    // given here.
    platform::Control& loader =
        add({ControlKind::PictureBox, "Picture2", -1, {540, 2580, 1395, 1035}});
    loader.setAutoSize(true);
    loader.setBorder(true);
    loader.setVisible(false);

    for (int i = 0; i < kSlots; ++i) {
        const int row = i / 5;
        // Name boxes in the bottom row start 1200 below the frame's top instead of 1140, so its
        // frames are 60 taller. The overlap then stays 15 in every row: 120 + 1155 = 1275 against
        // 1260, and 4440 + 1215 = 5655 against 5640.
        const double height = row == 3 ? 1215 : 1155;
        platform::Control& frame =
            add({ControlKind::Image,
                 "open",
                 i,
                 {kColumnLefts[i % 5], kFrameTops[row], kSlotWidth, height}});
        frame.setStretch(true);
        frame.setBorder(true);
    }
    for (int i = 0; i < kSlots; ++i) {
        platform::Control& box = add({ControlKind::TextBox,
                                      "filename",
                                      i,
                                      {kColumnLefts[i % 5], kNameBoxTops[i / 5], kSlotWidth, 285}});
        box.setReadOnly(true);
        box.setAlignment(i < 5 ? platform::Alignment::Right : platform::Alignment::Left);
    }

    // In the free band above the drive list, flush with the lists' right edge and right of the
    // help icon, which keeps its size, at every window wider than some 450 pixels: on the file
    // list it would cover names or the scroll bar, and only its size matters to the thumbnails.
    add({ControlKind::Image, "Image1", -1, {1860, 210, 255, 255}}).setBorder(true);
    platform::Control& status = add({ControlKind::Label, "Label1", -1, {2220, 6000, 7215, 315}});
    status.setBorder(true);
    status.setAlignment(platform::Alignment::Center);
    status.setBackColor(common::kWhite);
    status.setFont({"", 9.75, true});
}

void BrowserWindow::addMenus() {
    addMenu("setup", "&Setup");
    addMenu("loopits", "&Loop");
    // Both items exist from the start, but can be neither seen nor chosen until they are shown and
    // enabled.
    for (auto [name, caption] : {std::pair{"auto", "&Auto"}, std::pair{"autoloop", "Auto &Loop"}}) {
        platform::MenuItem& item = addMenu(name, caption);
        item.setVisible(false);
        item.setEnabled(false);
    }
    addMenu("mnuReset", "&Reset");
    addMenu("mnuClear", "&Clear");
    addMenu("mnuPrint", "&Print");
    // The ampersand marks the access key: N here, since R is taken by Reset.
    addMenu("mnuRename", "Re&name");
    addMenu("mnuDelete", "&Delete");
    platform::MenuItem& help = addMenu("mnuHelp", "&Help");
    help.add("HelpContents", "Contents");
    help.addSeparator();
    help.add("HelpAbout", "About");
    addMenu("mnuExit", "&Exit");
}

}  // namespace viewer
