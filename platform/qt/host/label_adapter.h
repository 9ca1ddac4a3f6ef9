#pragma once

#include "platform/qt/host/control_adapter.h"

class QLabel;

namespace qtdesk {

// A label: its caption without the access-key marks, wrapped inside its rectangle unless the
// label sizes itself to the caption.
class LabelAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {
        platform::ControlProperty::Border, platform::ControlProperty::Alignment,
        platform::ControlProperty::AutoSize, platform::ControlProperty::Caption};

    LabelAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;
    void place() override;
    bool clicksOnRelease() const override { return true; }

  private:
    QLabel* label_;
};

}  // namespace qtdesk
