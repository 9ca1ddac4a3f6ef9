#pragma once

#include <string>

#include "common/identity.h"
#include "platform/form.h"
#include "viewer/viewer_settings.h"

namespace viewer {

// The setup dialog `Form4`, created hidden: on creation it reads the settings file afresh into
// the running viewer's settings and shows them.
class SetupDialog : public platform::Form {
  public:
    SetupDialog(platform::Desktop& desktop, const common::AppIdentity& identity,
                const std::string& settingsFile, ViewerSettings& settings);

    static constexpr double kWidth = 3495;
    static constexpr double kHeight = 4350;

    platform::Control& intervalBox() const { return control("Text1"); }
    platform::Control& swatch() const { return control("Text2"); }
    platform::Control& singleOption() const { return control("Option1"); }
    platform::Control& continuousOption() const { return control("Option2"); }
    platform::Control& hideFileNameBox() const { return control("Check1"); }

  private:
    void addControls();
};

}  // namespace viewer
