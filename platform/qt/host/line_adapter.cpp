#include "platform/qt/host/line_adapter.h"

#include <algorithm>
#include <cmath>

#include "platform/qt/host/conversions.h"
#include "platform/qt/widgets/picture_widget.h"

namespace qtdesk {

LineAdapter::LineAdapter(FormLink& link, platform::Control& control, QWidget* parent)
    : ControlAdapter(link, control, new LineWidget(parent), kOwn),
      line_(static_cast<LineWidget*>(widget())) {}

void LineAdapter::applyOwn(platform::ControlProperty property) {
    if (property != platform::ControlProperty::LineWidth)
        return;
    applyPen();
    place();
}

void LineAdapter::applyColours() {
    ControlAdapter::applyColours();
    applyPen();
}

void LineAdapter::applyPen() {
    line_->setPen(toQColor(control().foreColor().value_or(common::kBlack)), control().lineWidth());
}

void LineAdapter::place() {
    // A line's rectangle runs from one end (left, top) to the other (left + width, top +
    // height); a negative extent goes left or up. The widget must hold the line's width too.
    const platform::RectTwips& r = control().rect();
    const int width = std::max(1, control().lineWidth());
    const int left = px(std::min(r.left, r.left + r.width));
    const int top = py(std::min(r.top, r.top + r.height));
    line_->setRising((r.width < 0) != (r.height < 0));
    line_->setGeometry(left, top - width / 2, std::max(px(std::abs(r.width)), width),
                       std::max(py(std::abs(r.height)), width));
}

}  // namespace qtdesk
