/*
 * Paints a check box or option button in two passes: the style draws the control with its caption
 * emptied, then the caption is drawn with word wrap to the right of the indicator.
 */
#include "platform/qt/widgets/wrapping_button.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace qtdesk {

template <typename Button>
void WrappingButton<Button>::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const QString text = option.text;
    option.text.clear();
    const bool radio = std::is_same_v<Button, QRadioButton>;
    const auto element = radio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox;
    const auto indicator = radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
    this->style()->drawControl(element, &option, &painter, this);
    const QRect box = this->style()->subElementRect(indicator, &option, this);
    QRect textRect = this->rect();
    textRect.setLeft(box.right() + 4);
    painter.setPen(this->palette().color(QPalette::WindowText));
    painter.drawText(
        textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
}

// The template's paintEvent is defined here and not in the header, so a button type without its
// line here would fail to link.
template class WrappingButton<QCheckBox>;
template class WrappingButton<QRadioButton>;

}  // namespace qtdesk
