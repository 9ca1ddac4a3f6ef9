/*
 * Shows an option button's caption and value, and turns a click into setValue(1) on the model.
 */
#include "platform/qt/controls/option_button_adapter.h"

#include "platform/form.h"
#include "platform/qt/conversions.h"

namespace qtdesk {

using platform::ControlProperty;

OptionButtonAdapter::OptionButtonAdapter(FormLink& link, platform::Control& control,
                                         QWidget* parent)
    : ControlAdapter(link, control, new WrappingRadioButton(parent), kOwn),
      button_(static_cast<WrappingRadioButton*>(widget())) {
    // Otherwise Qt would clear sibling buttons itself and refuse to uncheck the selected one,
    // against the model's groups.
    button_->setAutoExclusive(false);
    // Qt has already flipped the button when clicked arrives, so its state is set again from the
    // model, but only if the form is still loaded after setValue.
    connect(button_, &QRadioButton::clicked, this, [this] {
        input([this] {
            platform::Control& model = this->control();
            model.setValue(1);
            // A click on the selected button leaves it selected.
            if (model.form().loaded())
                button_->setChecked(model.value() == 1);
        });
    });
}

void OptionButtonAdapter::applyOwn(ControlProperty property) {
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
