#include "platform/qt/host/picture_adapter.h"

#include "platform/qt/host/conversions.h"
#include "platform/qt/widgets/picture_widget.h"

namespace qtdesk {

using platform::ControlProperty;

PictureAdapter::PictureAdapter(FormLink& link, platform::Control& control, QWidget* parent,
                               std::span<const ControlProperty> own)
    : ControlAdapter(link, control, new PictureWidget(parent), own),
      picture_(static_cast<PictureWidget*>(widget())) {}

void PictureAdapter::applyOwn(ControlProperty property) {
    switch (property) {
        case ControlProperty::Border:
            picture_->setFramed(control().border());
            break;
        case ControlProperty::AutoSize:
            place();
            break;
        case ControlProperty::Picture:
            picture_->setImage(toImage(control().picture()),
                               control().picture()
                                   ? QPoint(control().picture()->left, control().picture()->top)
                                   : QPoint());
            break;
        case ControlProperty::Stretch:
            picture_->setStretch(control().stretch());
            break;
        default:
            break;
    }
}

}  // namespace qtdesk
