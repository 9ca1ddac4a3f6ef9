#include "platform/qt/host/toggle_button_adapter.h"

#include "platform/form.h"
#include "platform/qt/host/conversions.h"
#include "platform/qt/widgets/wrapping_button.h"

namespace qtdesk {

using platform::ControlKind;
using platform::ControlProperty;

namespace {

QAbstractButton* makeButton(const platform::Control& control, QWidget* parent) {
    if (control.kind() == ControlKind::CheckBox)
        return new WrappingCheckBox(parent);
    auto* option = new WrappingRadioButton(parent);
    // The groups are the model's, one per container.
    option->setAutoExclusive(false);
    return option;
}

}  // namespace

ToggleButtonAdapter::ToggleButtonAdapter(FormLink& link, platform::Control& control,
                                         QWidget* parent)
    : ControlAdapter(link, control, makeButton(control, parent), kOwn),
      button_(static_cast<QAbstractButton*>(widget())) {
    connect(button_, &QAbstractButton::clicked, this, [this](bool checked) {
        input([this, checked] {
            platform::Control& model = this->control();
            // A click on a selected option leaves it selected.
            model.setValue(model.kind() == ControlKind::CheckBox && !checked ? 0 : 1);
            if (model.form().loaded())
                button_->setChecked(model.value() == 1);
        });
    });
}

void ToggleButtonAdapter::applyOwn(ControlProperty property) {
    switch (property) {
        case ControlProperty::Caption:
            button_->setText(qs(control().caption()));
            break;
        case ControlProperty::Value:
            button_->setChecked(control().value() == 1);
            break;
        default:
            break;
    }
}

}  // namespace qtdesk
