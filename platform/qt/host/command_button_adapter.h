#pragma once

#include "platform/qt/host/control_adapter.h"

class QPushButton;

namespace qtdesk {

// A command button. Enter presses the default button; Esc and the cancel button are the model's.
class CommandButtonAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::Default,
                                                         platform::ControlProperty::Caption};

    CommandButtonAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;

  private:
    QPushButton* button_;
};

}  // namespace qtdesk
