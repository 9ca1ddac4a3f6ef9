#pragma once

#include "platform/qt/host/control_adapter.h"

namespace qtdesk {

class LineWidget;

// A line from one corner of the control's rectangle to the other, in the fore colour (black
// when none is set) and the line width; the mouse goes through it.
class LineAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::LineWidth};

    LineAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;
    void place() override;
    void applyColours() override;

  private:
    void applyPen();

    LineWidget* line_;
};

}  // namespace qtdesk
