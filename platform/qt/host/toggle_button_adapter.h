#pragma once

#include <QAbstractButton>

#include "platform/qt/host/control_adapter.h"

namespace qtdesk {

// A check box (ticked while its value is 1) or an option button (selected while it is 1). A
// click sets the value as the program would, which runs the control's click; for an option the
// model also clears the others of its container's group. The widget then shows what the model
// kept.
class ToggleButtonAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::Caption,
                                                         platform::ControlProperty::Value};

    ToggleButtonAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;

  private:
    QAbstractButton* button_;
};

}  // namespace qtdesk
