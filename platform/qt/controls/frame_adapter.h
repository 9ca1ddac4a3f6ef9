#pragma once

#include "platform/qt/controls/control_adapter.h"

class QGroupBox;

namespace qtdesk {

// A frame: a titled box that holds other controls.
class FrameAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::Caption};

    FrameAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;
    bool clicksOnRelease() const override { return true; }

  private:
    QGroupBox* box_;
};

}  // namespace qtdesk
