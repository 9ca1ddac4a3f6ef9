/*
 * Shows a line control as a LineWidget. A new line width or foreground colour resets the pen, and
 * a new width also places the widget again, because the width enters its geometry.
 */
#include "platform/qt/controls/line_adapter.h"

#include <algorithm>

#include "platform/qt/conversions.h"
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
    // A line's rectangle runs from one end to the other: the widget must hold its width too.
    const platform::RectTwips& r = control().rect();
    // With a width of 4 at y 20 and no height, the widget starts at 18 and is 4 high, so the
    // stroke is centred on the line.
    const int width = std::max(1, control().lineWidth());
    line_->setGeometry(px(r.left), py(r.top) - width / 2, std::max(px(r.width), width),
                       std::max(py(r.height), width));
}

}  // namespace qtdesk
