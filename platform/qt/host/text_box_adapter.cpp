#include "platform/qt/host/text_box_adapter.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

#include "platform/qt/host/alignment.h"
#include "platform/qt/host/conversions.h"

namespace qtdesk {

using platform::ControlProperty;

OneLineTextAdapter::OneLineTextAdapter(FormLink& link, platform::Control& control, QWidget* parent)
    : ControlAdapter(link, control, new QLineEdit(parent), kOwn),
      edit_(static_cast<QLineEdit*>(widget())) {
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        input([this, &text] { this->control().userEdited(ss(text)); });
    });
}

void OneLineTextAdapter::applyOwn(ControlProperty property) {
    switch (property) {
        case ControlProperty::Alignment:
            edit_->setAlignment(qtAlignment(control().alignment()));
            break;
        case ControlProperty::ReadOnly:
            edit_->setReadOnly(control().readOnly());
            break;
        case ControlProperty::Caption: {
            const QString text = qs(control().text());
            // Setting the text the user just typed would move the cursor to the end.
            if (edit_->text() != text) {
                edit_->setText(text);
                // A line edit scrolls to its cursor, at the end: a left-aligned box that only
                // shows a text too long for it shows its start, a right-aligned one its end.
                if (control().readOnly() && control().alignment() == platform::Alignment::Left)
                    edit_->setCursorPosition(0);
            }
            break;
        }
        case ControlProperty::Selection:
            if (control().textSelected())
                edit_->selectAll();
            break;
        default:
            break;
    }
}

MultiLineTextAdapter::MultiLineTextAdapter(FormLink& link, platform::Control& control,
                                           QWidget* parent)
    : ControlAdapter(link, control, new QPlainTextEdit(parent), kOwn),
      edit_(static_cast<QPlainTextEdit*>(widget())) {
    connect(edit_, &QPlainTextEdit::textChanged, this,
            [this] { input([this] { this->control().userEdited(ss(edit_->toPlainText())); }); });
    // The mouse acts on the viewport, not on the box itself.
    watch(edit_->viewport());
    // The layouts give narrow boxes a number each: the frame is margin enough, and a word that
    // does not fit is not broken in two.
    edit_->document()->setDocumentMargin(1);
    edit_->setWordWrapMode(QTextOption::WordWrap);
    // Tab goes on to the next control, as in every other box of a form, and is never typed.
    edit_->setTabChangesFocus(true);
}

void MultiLineTextAdapter::applyOwn(ControlProperty property) {
    switch (property) {
        case ControlProperty::Alignment:
            applyAlignment();
            break;
        case ControlProperty::ReadOnly:
            edit_->setReadOnly(control().readOnly());
            break;
        case ControlProperty::ScrollBars:
            applyScrollBars();
            break;
        case ControlProperty::Caption: {
            const QString text = qs(control().text());
            if (edit_->toPlainText() != text)
                edit_->setPlainText(text);
            break;
        }
        case ControlProperty::Selection:
            if (control().textSelected())
                edit_->selectAll();
            break;
        default:
            break;
    }
}

void MultiLineTextAdapter::applyAlignment() {
    // Each line is aligned on its own; the lines start at the top.
    QTextOption option = edit_->document()->defaultTextOption();
    option.setAlignment(qtAlignment(control().alignment()) & Qt::AlignHorizontal_Mask);
    edit_->document()->setDefaultTextOption(option);
}

void MultiLineTextAdapter::applyScrollBars() {
    const platform::ScrollBars bars = control().scrollBars();
    const bool horizontal =
        bars == platform::ScrollBars::Horizontal || bars == platform::ScrollBars::Both;
    const bool vertical =
        bars == platform::ScrollBars::Vertical || bars == platform::ScrollBars::Both;
    edit_->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

}  // namespace qtdesk
