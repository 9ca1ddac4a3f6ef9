#pragma once

#include "platform/qt/host/control_adapter.h"

class QLineEdit;
class QPlainTextEdit;

namespace qtdesk {

// A text box of one line. What the user types becomes the control's text, and its change. Qt
// gives text boxes no click; a left button released over one is its click, as programs expect of
// a box they use as a swatch.
class OneLineTextAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {
        platform::ControlProperty::Alignment, platform::ControlProperty::ReadOnly,
        platform::ControlProperty::Caption, platform::ControlProperty::Selection};

    OneLineTextAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;
    bool clicksOnRelease() const override { return true; }

  private:
    QLineEdit* edit_;
};

// A text box of several lines, with the scroll bars it asks for; without a horizontal one the
// lines wrap at the box's width. Its click is made as the one-line box's is.
class MultiLineTextAdapter : public ControlAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {
        platform::ControlProperty::Alignment, platform::ControlProperty::ReadOnly,
        platform::ControlProperty::ScrollBars, platform::ControlProperty::Caption,
        platform::ControlProperty::Selection};

    MultiLineTextAdapter(FormLink& link, platform::Control& control, QWidget* parent);

  protected:
    void applyOwn(platform::ControlProperty property) override;
    bool clicksOnRelease() const override { return true; }

  private:
    void applyAlignment();
    void applyScrollBars();

    QPlainTextEdit* edit_;
};

}  // namespace qtdesk
