/*
 * Shows a command button as a QPushButton: the model's caption and default state reach it through
 * applyOwn, and its clicks go back to the model through input.
 */
#include "platform/qt/host/command_button_adapter.h"

#include <QPushButton>

#include "platform/qt/host/conversions.h"

namespace qtdesk {

using platform::ControlProperty;

CommandButtonAdapter::CommandButtonAdapter(FormLink& link, platform::Control& control,
                                           QWidget* parent)
    : ControlAdapter(link, control, new QPushButton(parent), kOwn),
      button_(static_cast<QPushButton*>(widget())) {
    // Only the model's default button answers Enter, not whichever button has the focus.
    button_->setAutoDefault(false);
    // The click comes from Qt's signal, so clicksOnRelease stays false for this kind; with both,
    // one press of the mouse would click the model twice.
    connect(button_, &QPushButton::clicked, this,
            [this] { input([this] { this->control().click(); }); });
}

void CommandButtonAdapter::applyOwn(ControlProperty property) {
    switch (property) {
        case ControlProperty::Default:
            button_->setDefault(control().isDefault());
            break;
        case ControlProperty::Caption:
            button_->setText(qs(control().caption()));
            break;
        default:
            break;
    }
}

}  // namespace qtdesk
