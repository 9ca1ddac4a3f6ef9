#pragma once

#include "platform/qt/host/control_adapter.h"

namespace qtdesk {

class FrameWidget;

// A frame: a titled box that holds other controls.
class FrameAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::Caption};

    FrameAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;
    // A frame's fore colour is its caption's alone: the controls inside keep their own.
    void applyColours() override;
    bool clicksOnRelease() const override { return true; }

  private:
    FrameWidget* box_;
};

}  // namespace qtdesk
