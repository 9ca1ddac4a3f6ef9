/*
 * Binds a check box to its control: captions and values flow in through applyOwn, clicks flow out
 * through input.
 */
#include "platform/qt/controls/check_box_adapter.h"

#include "platform/form.h"
#include "platform/qt/conversions.h"

namespace qtdesk {

using platform::ControlProperty;

CheckBoxAdapter::CheckBoxAdapter(FormLink& link, platform::Control& control, QWidget* parent)
    : ControlAdapter(link, control, new WrappingCheckBox(parent), kOwn),
      box_(static_cast<WrappingCheckBox*>(widget())) {
    // Qt emits clicked for a user's click but not for setChecked, so showing the model's value
    // cannot loop back here.
    connect(box_, &QCheckBox::clicked, this, [this](bool checked) {
        input([this, checked] {
            platform::Control& model = this->control();
            model.setValue(checked ? 1 : 0);
            // The handlers run by setValue may unload the form, so the tick is written back only
            // while it is loaded.
            if (model.form().loaded())
                box_->setChecked(model.value() == 1);
        });
    });
}

void CheckBoxAdapter::applyOwn(ControlProperty property) {
    switch (property) {
        case ControlProperty::Caption:
            box_->setText(qs(control().caption()));
            break;
        case ControlProperty::Value:
            box_->setChecked(control().value() == 1);
            break;
        default:
            break;
    }
}

}  // namespace qtdesk
