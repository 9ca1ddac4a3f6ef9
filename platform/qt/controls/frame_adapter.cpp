/*
 * Shows a frame control as a QGroupBox: the constructor hands a new box to the base class, and a
 * caption change becomes the box's title.
 */
#include "platform/qt/controls/frame_adapter.h"

#include <QGroupBox>

#include "platform/qt/conversions.h"

namespace qtdesk {

FrameAdapter::FrameAdapter(FormLink& link, platform::Control& control, QWidget* parent)
    : ControlAdapter(link, control, new QGroupBox(parent), kOwn),
      box_(static_cast<QGroupBox*>(widget())) {}

void FrameAdapter::applyOwn(platform::ControlProperty property) {
    if (property == platform::ControlProperty::Caption)
        box_->setTitle(qs(control().caption()));
}

}  // namespace qtdesk
