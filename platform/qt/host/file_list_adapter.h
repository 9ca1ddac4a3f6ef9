#pragma once

#include "platform/qt/host/control_adapter.h"

class QListWidget;

namespace qtdesk {

// A folder or file list. Moving the current row selects the entry in the model, which runs the
// control's click; a press on an entry reaches the model once the list has moved its selection
// there, so that the mouse-down handler sees the pressed entry selected.
class FileListAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::List,
                                                         platform::ControlProperty::Selection};

    FileListAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;
    void pressed(const QMouseEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QListWidget* list_;
    platform::MouseEvent press_;
    // Set when the entries were replaced while a button was down (a double click that opened a
    // folder): the rest of that click is the model's alone, since the row under the pointer is
    // no longer the one pressed.
    bool replacedUnderPress_ = false;
};

}  // namespace qtdesk
