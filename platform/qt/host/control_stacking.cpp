/*
 * Keeps drawn widgets below a container's other controls, with a dynamic property on each drawn
 * widget as the mark that later calls read.
 */
#include "platform/qt/host/control_stacking.h"

namespace qtdesk {

namespace {

const char* const kDrawnProperty = "drawnOnContainer";

}  // namespace

bool drawnOnContainer(platform::ControlKind kind) {
    return kind == platform::ControlKind::Label || kind == platform::ControlKind::Line ||
           kind == platform::ControlKind::Image;
}

void stackBeneathWindowedControls(QWidget& widget, QWidget& container) {
    widget.setProperty(kDrawnProperty, true);
    // A container's children are in their stacking order, the lowest first.
    for (QObject* child : container.children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling && sibling != &widget && !sibling->isWindow() &&
            !sibling->property(kDrawnProperty).toBool()) {
            // Going just under the lowest unmarked sibling keeps the widget above the marked ones
            // beneath it; with no such sibling its place is left unchanged.
            widget.stackUnder(sibling);
            return;
        }
    }
}

}  // namespace qtdesk
