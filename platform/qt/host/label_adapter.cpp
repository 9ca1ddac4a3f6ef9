#include "platform/qt/host/label_adapter.h"

#include <QLabel>

#include "platform/qt/host/alignment.h"
#include "platform/qt/host/conversions.h"

namespace qtdesk {

using platform::ControlProperty;

LabelAdapter::LabelAdapter(FormLink& link, platform::Control& control, QWidget* parent)
    : ControlAdapter(link, control, new QLabel(parent), kOwn),
      label_(static_cast<QLabel*>(widget())) {
    label_->setTextFormat(Qt::PlainText);
}

void LabelAdapter::applyOwn(ControlProperty property) {
    switch (property) {
        case ControlProperty::Border:
            label_->setFrameShape(control().border() ? QFrame::Box : QFrame::NoFrame);
            break;
        case ControlProperty::Alignment:
            label_->setAlignment(qtAlignment(control().alignment()));
            break;
        case ControlProperty::AutoSize:
            label_->setWordWrap(!control().autoSize());
            place();
            break;
        case ControlProperty::Caption:
            label_->setText(qs(platform::displayedCaption(control().caption())));
            if (control().autoSize())
                place();
            break;
        default:
            break;
    }
}

void LabelAdapter::place() {
    if (!control().autoSize()) {
        ControlAdapter::place();
        return;
    }
    const platform::RectTwips& r = control().rect();
    label_->move(px(r.left), py(r.top));
    label_->adjustSize();
}

}  // namespace qtdesk
