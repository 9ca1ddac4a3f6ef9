#pragma once

#include "platform/qt/controls/control_adapter.h"

class QLineEdit;
class QPlainTextEdit;

namespace qtdesk {

// A text box of one line. What the user types becomes the control's text, and its change.
class OneLineTextAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {
        platform::ControlProperty::Alignment, platform::ControlProperty::ReadOnly,
        platform::ControlProperty::Caption, platform::ControlProperty::Selection};

    OneLineTextAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;

  private:
    QLineEdit* edit_;
};

// A text box of several lines, with the scroll bars it asks for; without a horizontal one the
// lines wrap at the box's width.
class MultiLineTextAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {
        platform::ControlProperty::Alignment, platform::ControlProperty::ReadOnly,
        platform::ControlProperty::ScrollBars, platform::ControlProperty::Caption,
        platform::ControlProperty::Selection};

    MultiLineTextAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;

  private:
    void applyAlignment();
    void applyScrollBars();

    QPlainTextEdit* edit_;
};

}  // namespace qtdesk
