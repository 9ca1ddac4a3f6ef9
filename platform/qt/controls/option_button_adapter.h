#pragma once

#include "platform/qt/controls/control_adapter.h"
#include "platform/qt/widgets/wrapping_button.h"

namespace qtdesk {

// An option button, selected while its value is 1. The model keeps the groups, one per
// container: a click selects this one and the model clears the others.
class OptionButtonAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::Caption,
                                                         platform::ControlProperty::Value};

    OptionButtonAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;

  private:
    WrappingRadioButton* button_;
};

}  // namespace qtdesk
