#pragma once

#include "common/identity.h"
#include "platform/form.h"

namespace viewer {

// The setup dialog `Form4`: the interval box, the loop mode, the hide-name box, the colour swatch
// and the Save, Cancel and Print Setup buttons, centred on the screen, without minimise,
// maximise or close buttons. Filling it from the settings is the setup's concern.
class SetupDialog : public platform::Form {
  public:
    SetupDialog(platform::Desktop& desktop, const common::AppIdentity& identity);

    static constexpr double kWidth = 3495;
    static constexpr double kHeight = 4350;

    platform::Control& intervalBox() const { return control("Text1"); }
    platform::Control& swatch() const { return control("Text2"); }
    platform::Control& singleOption() const { return control("Option1"); }
    platform::Control& continuousOption() const { return control("Option2"); }
    platform::Control& hideFileNameBox() const { return control("Check1"); }
    platform::Control& saveButton() const { return control("Command1"); }
    platform::Control& cancelButton() const { return control("Command2"); }
    platform::Control& printSetupButton() const { return control("Command3"); }

  private:
    void addControls();
};

}  // namespace viewer
