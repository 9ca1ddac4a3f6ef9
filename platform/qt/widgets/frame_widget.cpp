/*
 * Paints a group box whose caption strip lets earlier siblings show through. Each paint works out
 * a clip from the siblings' present geometry, fills the window colour within it, then lifts the
 * clip so that the style can draw frame and caption over the whole.
 */
#include "platform/qt/widgets/frame_widget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace qtdesk {

FrameWidget::FrameWidget(QWidget* parent) : QGroupBox(parent) {}

void FrameWidget::setCaptionColour(std::optional<QColor> colour) {
    captionColour_ = colour;
    update();
}

QRegion FrameWidget::background() const {
    QRegion region(rect());
    QWidget* parent = parentWidget();
    if (!parent)
        return region;
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // QRect::bottom() is inclusive: a label ending at row 15 gives a strip of 16 rows.
    const QRect strip(0, 0, width(), label.bottom() + 1);
    // Siblings made before this frame lie beneath it.
    for (QObject* child : parent->children()) {
        if (child == this)
            break;
        const auto* sibling = qobject_cast<QWidget*>(child);
        // A window's geometry is in screen coordinates, not the parent's, so it is left out.
        if (sibling && sibling->isVisible() && !sibling->isWindow())
            region -= QRegion(sibling->geometry().translated(-pos()).intersected(strip));
    }
    return region;
}

void FrameWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setClipRegion(background());
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setClipping(false);
    // What QGroupBox paints, with the caption's own colour.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (captionColour_) {
        option.textColor = *captionColour_;
        option.palette.setColor(QPalette::WindowText, *captionColour_);
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace qtdesk
