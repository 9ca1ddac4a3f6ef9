/*
 * Shows a drive list as a QComboBox filled from the model, and reports the user's choice back by
 * index.
 */
#include "platform/qt/host/drive_list_adapter.h"

#include <QComboBox>

#include "platform/qt/host/list_entries.h"

namespace qtdesk {

using platform::ControlProperty;

DriveListAdapter::DriveListAdapter(FormLink& link, platform::Control& control, QWidget* parent)
    : ControlAdapter(link, control, new QComboBox(parent), kOwn),
      combo_(static_cast<QComboBox*>(widget())) {
    // The activated signal fires for the user's choice, even of the entry already selected, but
    // not for setCurrentIndex in applyOwn.
    connect(combo_, &QComboBox::activated, this,
            [this](int index) { input([this, index] { this->control().userSelected(index); }); });
}

void DriveListAdapter::applyOwn(ControlProperty property) {
    switch (property) {
        case ControlProperty::List:
            combo_->clear();
            combo_->addItems(listEntries(control()));
            // Must follow addItems: filling an empty combo box makes Qt select the first entry,
            // whatever the model's index is.
            combo_->setCurrentIndex(control().listIndex());
            break;
        case ControlProperty::Selection:
            combo_->setCurrentIndex(control().listIndex());
            break;
        default:
            break;
    }
}

void DriveListAdapter::place() {
    const platform::RectTwips& r = control().rect();
    combo_->setGeometry(px(r.left), py(r.top), px(r.width), combo_->sizeHint().height());
}

}  // namespace qtdesk
