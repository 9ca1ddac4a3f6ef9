#include "platform/qt/host/file_list_adapter.h"

#include <QGuiApplication>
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
            replacedUnderPress_ = QGuiApplication::mouseButtons() != Qt::NoButton;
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

bool FileListAdapter::eventFilter(QObject* watched, QEvent* event) {
    const bool taken = ControlAdapter::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (!replacedUnderPress_ ||
        (type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)) {
        return taken;
    }
    // Left to the list, the double click and the release would select the new row under the
    // pointer.
    if (type == QEvent::MouseButtonRelease)
        replacedUnderPress_ = false;
    return true;
}

void FileListAdapter::pressed(const QMouseEvent& event) {
    // Kept for the list's own report of the press, which follows once the selection moved.
    press_ = mouseEvent(event);
    // A press beside the entries moves nothing and brings no report: it goes on at once.
    if (!list_->itemAt(event.position().toPoint()))
        ControlAdapter::pressed(event);
}

}  // namespace qtdesk
