#include "platform/qt/host/file_list_adapter.h"

#include <QListWidget>
#include <QMouseEvent>

#include "platform/qt/host/form_link.h"
#include "platform/qt/host/list_entries.h"

namespace qtdesk {

using platform::ControlProperty;

FileListAdapter::FileListAdapter(FormLink& link, platform::Control& control, QWidget* parent)
    : ControlAdapter(link, control, new QListWidget(parent), kOwn),
      list_(static_cast<QListWidget*>(widget())) {
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { input([this, row] { this->control().userSelected(row); }); });
    connect(list_, &QListWidget::pressed, this,
            [this] { this->link().deliver([this] { this->control().mouseDown(press_); }); });
    // The mouse acts on the viewport, not on the list itself.
    watch(list_->viewport());
    // Every row is one line in one font: one row is measured, and only the rows in view are
    // laid out, however many files the folder holds.
    list_->setUniformItemSizes(true);
}

void FileListAdapter::applyOwn(ControlProperty property) {
    switch (property) {
        case ControlProperty::List:
            list_->clear();
            list_->addItems(listEntries(control()));
            list_->setCurrentRow(control().listIndex());
            break;
        case ControlProperty::Selection:
            list_->setCurrentRow(control().listIndex());
            break;
        default:
            break;
    }
}

void FileListAdapter::pressed(const QMouseEvent& event) {
    // Kept for the list's own report of the press, which follows once the selection moved.
    press_ = mouseEvent(event);
    // A press beside the entries moves nothing and brings no report: it goes on at once.
    if (!list_->itemAt(event.position().toPoint()))
        ControlAdapter::pressed(event);
}

}  // namespace qtdesk
