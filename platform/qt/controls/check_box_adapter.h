#pragma once

#include "platform/qt/controls/control_adapter.h"
#include "platform/qt/widgets/wrapping_button.h"

namespace qtdesk {

// A check box, ticked while its value is 1. A click sets the value as the program would, which
// runs the control's click; the tick then shows what the model kept.
class CheckBoxAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::Caption,
                                                         platform::ControlProperty::Value};

    CheckBoxAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;

  private:
    WrappingCheckBox* box_;
};

}  // namespace qtdesk
