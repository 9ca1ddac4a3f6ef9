#pragma once

#include "platform/form.h"

namespace viewer {

// The viewer's main window `startfrm`: drive, folder and file lists, twenty thumbnail slots with
// their name boxes, the status line and the menu bar.
class BrowserWindow : public platform::Form {
  public:
    explicit BrowserWindow(platform::Desktop& desktop);

    static constexpr int kSlots = 20;
    static constexpr double kDesignWidth = 9600;
    static constexpr double kDesignHeight = 6630;
    // The inner area the design places its controls in: the outer size less the window's
    // borders, caption and menu bar.
    static constexpr double kDesignInnerWidth = 9480;
    static constexpr double kDesignInnerHeight = 6390;

    platform::Control& frame(int slot) const { return control("open", slot); }
    platform::Control& nameBox(int slot) const { return control("filename", slot); }
    platform::Control& statusLine() const { return control("Label1"); }
    platform::Control& driveList() const { return control("Drive1"); }
    platform::Control& folderList() const { return control("Dir1"); }
    platform::Control& fileList() const { return control("File1"); }
    platform::Control& loader() const { return control("Picture2"); }
    platform::Control& referenceBox() const { return control("Image1"); }
    platform::Control& helpIcon() const { return control("Picture1"); }

    platform::MenuItem& resetMenu() const { return menu("mnuReset"); }
    platform::MenuItem& clearMenu() const { return menu("mnuClear"); }
    platform::MenuItem& printMenu() const { return menu("mnuPrint"); }
    platform::MenuItem& renameMenu() const { return menu("mnuRename"); }
    platform::MenuItem& deleteMenu() const { return menu("mnuDelete"); }
    platform::MenuItem& helpContentsMenu() const { return menu("HelpContents"); }
    platform::MenuItem& aboutMenu() const { return menu("HelpAbout"); }
    platform::MenuItem& exitMenu() const { return menu("mnuExit"); }

  private:
    void addControls();
    void addMenus();
};

}  // namespace viewer
