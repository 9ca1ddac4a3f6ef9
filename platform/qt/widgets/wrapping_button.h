#pragma once

#include <QCheckBox>
#include <QRadioButton>

namespace qtdesk {

// Check boxes and option buttons whose captions wrap inside their rectangle, as long captions
// such as "Capture Full Screen or Active Frame" must in a narrow control.
template <typename Button>
class WrappingButton : public Button {
  public:
    using Button::Button;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole rectangle answers a click, wrapped caption included.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using WrappingCheckBox = WrappingButton<QCheckBox>;
using WrappingRadioButton = WrappingButton<QRadioButton>;

}  // namespace qtdesk
