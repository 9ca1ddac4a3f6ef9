/*
 * Shows a frame control through a FrameWidget, giving it the caption as title and sending the fore
 * colour to that title instead of into the palette, which child widgets inherit.
 */
#include "platform/qt/host/frame_adapter.h"

#include "platform/qt/host/conversions.h"
#include "platform/qt/widgets/frame_widget.h"

namespace qtdesk {

FrameAdapter::FrameAdapter(FormLink& link, platform::Control& control, QWidget* parent)
    : ControlAdapter(link, control, new FrameWidget(parent), kOwn),
      box_(static_cast<FrameWidget*>(widget())) {}

void FrameAdapter::applyColours() {
    widget()->setPalette(backPalette());
    const auto fore = control().foreColor();
    // Without a fore colour in the model, an empty optional is passed in place of a colour.
    box_->setCaptionColour(fore ? std::optional<QColor>(toQColor(*fore)) : std::nullopt);
}

void FrameAdapter::applyOwn(platform::ControlProperty property) {
    if (property == platform::ControlProperty::Caption)
        box_->setTitle(qs(control().caption()));
}

}  // namespace qtdesk
