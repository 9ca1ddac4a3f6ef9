#pragma once

#include "platform/form.h"

namespace capture {

// The capture program's main window `startfrm`: the options panel, its two path displays, the
// continuous-capture and viewer buttons, and the menu bar.
class MainWindow : public platform::Form {
  public:
    explicit MainWindow(platform::Desktop& desktop);

    static constexpr double kDesignWidth = 5055;
    static constexpr double kDesignHeight = 6480;

    // The five check boxes whose caption is blue while ticked and red while not.
    static constexpr const char* kColouredChecks[] = {"Check1", "Check2", "Check3", "Check4",
                                                      "Check5"};
    // The output group, in the order of the settings file.
    static constexpr const char* kOutputOptions[] = {"Option1", "Option2", "Option3", "Option4"};

  private:
    void addControls();
    void addMenus();
};

}  // namespace capture
