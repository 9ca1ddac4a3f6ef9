#pragma once

#include "platform/qt/host/control_adapter.h"

class QComboBox;

namespace qtdesk {

// The drive list: a drop-down list of the mounted file systems, as tall as the toolkit draws it.
// Choosing an entry selects it in the model, which runs the control's click.
class DriveListAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::List,
                                                         platform::ControlProperty::Selection};

    DriveListAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;
    void place() override;

  private:
    QComboBox* combo_;
};

}  // namespace qtdesk
