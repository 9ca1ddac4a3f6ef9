/*
 * Keeps one widget and one model control in step, in both directions. Model changes enter through
 * apply, which handles the common properties itself and passes the rest to the kind's applyOwn;
 * applyAll sets everything for the first showing. User input enters through eventFilter or a
 * subclass's signals and goes to the model by the link's deliver. Focus changes, and signals
 * passed through input, are dropped while the link is updating.
 */
#include "platform/qt/host/control_adapter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/form.h"
#include "platform/qt/host/conversions.h"
#include "platform/qt/host/form_link.h"
#include "platform/qt/host/key_codes.h"
#include "platform/screen.h"

namespace qtdesk {

using platform::ControlProperty;

// These cases must match the ones apply handles itself, since apply sends the others to applyOwn.
// There is no default label, so a compiler that checks enum switches can point out a new property
// not yet sorted here.
bool isCommonProperty(ControlProperty property) {
    switch (property) {
        case ControlProperty::Rect:
        case ControlProperty::Visible:
        case ControlProperty::Enabled:
        case ControlProperty::ForeColor:
        case ControlProperty::BackColor:
        case ControlProperty::Font:
        case ControlProperty::Cursor:
            return true;
        case ControlProperty::Caption:
        case ControlProperty::Value:
        case ControlProperty::Picture:
        case ControlProperty::Stretch:
        case ControlProperty::List:
        case ControlProperty::Selection:
        case ControlProperty::Border:
        case ControlProperty::Alignment:
        case ControlProperty::ReadOnly:
        case ControlProperty::ScrollBars:
        case ControlProperty::Default:
        case ControlProperty::AutoSize:
        case ControlProperty::LineWidth:
            break;
    }
    return false;
}

// own_ is only a view: the list passed in must outlive the adapter, as a static kOwn array does.
ControlAdapter::ControlAdapter(FormLink& link, platform::Control& control, QWidget* widget,
                               std::span<const ControlProperty> own)
    : link_(link), control_(control), widget_(widget), own_(own) {
    QString name = qs(control.name());
    // An index of zero or more joins the name, so "Choice" with index 2 becomes "Choice(2)"; a
    // negative index leaves the bare name.
    if (control.index() >= 0)
        name += QStringLiteral("(%1)").arg(control.index());
    widget_->setObjectName(name);
    watch(widget_);
}

ControlAdapter::~ControlAdapter() = default;

void ControlAdapter::apply(ControlProperty property) {
    switch (property) {
        case ControlProperty::Rect:
            place();
            break;
        case ControlProperty::Visible:
            widget_->setVisible(control_.visible());
            break;
        case ControlProperty::Enabled:
            widget_->setEnabled(control_.enabled());
            break;
        case ControlProperty::ForeColor:
        case ControlProperty::BackColor:
            applyColours();
            break;
        case ControlProperty::Font:
            applyFont();
            break;
        case ControlProperty::Cursor:
            applyCursor();
            break;
        default:
            applyOwn(property);
            break;
    }
}

// Visible is applied last, so that the widget does not appear before its look, state and place are
// set.
void ControlAdapter::applyAll() {
    applyFont();
    applyColours();
    applyCursor();
    for (ControlProperty property : own_)
        applyOwn(property);
    // The place last but one: fonts and captions decide the size of labels that size themselves.
    for (ControlProperty property :
         {ControlProperty::Enabled, ControlProperty::Rect, ControlProperty::Visible}) {
        apply(property);
    }
}

void ControlAdapter::detach() {
    if (detached_)
        return;
    detached_ = true;
    for (QWidget* widget : watched_) {
        // This finds the signal connections because they are made with the adapter as their
        // context object.
        widget->disconnect(this);
        widget->removeEventFilter(this);
    }
}

void ControlAdapter::watch(QWidget* widget) {
    widget->installEventFilter(this);
    watched_.push_back(widget);
}

// For example, setCurrentRow during an update fires the same currentRowChanged as a user's choice,
// and it stops here.
void ControlAdapter::input(const std::function<void()>& delivery) {
    if (!link_.updating())
        link_.deliver(delivery);
}

int ControlAdapter::px(double twips) const {
    return toPixels(twips, link_.screen().twipsPerPixelX());
}

int ControlAdapter::py(double twips) const {
    return toPixels(twips, link_.screen().twipsPerPixelY());
}

platform::MouseEvent ControlAdapter::mouseEvent(const QMouseEvent& event) const {
    platform::Screen& screen = link_.screen();
    return mouseEventOf(event, screen.twipsPerPixelX(), screen.twipsPerPixelY());
}

// Left and width round apart, so a right edge can differ from its own rounding: at 15 twips a
// pixel, left 100 and width 100 give 7 + 7 = 14, while 200 twips alone give 13.
void ControlAdapter::place() {
    const platform::RectTwips& r = control_.rect();
    widget_->setGeometry(px(r.left), py(r.top), px(r.width), py(r.height));
}

QPalette ControlAdapter::backPalette() const {
    // Colours the model leaves unset come from the parent, as Qt's palettes inherit.
    QPalette palette;
    if (const auto back = control_.backColor()) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, toQColor(*back));
    }
    return palette;
}

// Starts from a fresh palette each time, so a colour the model no longer sets falls back to the
// inherited one.
void ControlAdapter::applyColours() {
    QPalette palette = backPalette();
    if (const auto fore = control_.foreColor()) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, toQColor(*fore));
    }
    widget_->setPalette(palette);
    // Controls paint their own background, the form's colour where they have none of their
    // own, so that a form's background picture never shows through their captions. Lines and
    // images are drawn on the form and let it show around them.
    const platform::ControlKind kind = control_.kind();
    // Without a back colour, a label is still filled but a line is not; with one, both are.
    widget_->setAutoFillBackground(
        control_.backColor().has_value() ||
        (kind != platform::ControlKind::Line && kind != platform::ControlKind::Image));
}

// Starts from the application's font, not the widget's present one, so that an empty family does
// not keep the family set before. Qt refuses a point size of zero or less, which leaves the
// application's size.
void ControlAdapter::applyFont() {
    QFont font = QApplication::font();
    const platform::Font& wanted = control_.font();
    if (!wanted.family.empty())
        font.setFamily(qs(wanted.family));
    font.setPointSizeF(wanted.points);
    font.setBold(wanted.bold);
    widget_->setFont(font);
}

void ControlAdapter::applyCursor() {
    // The programs name one pointer of their own, the pointing hand.
    if (control_.cursorName().empty()) {
        // Without a name the widget goes back to showing its parent's pointer.
        widget_->unsetCursor();
    } else {
        widget_->setCursor(Qt::PointingHandCursor);
    }
}

void ControlAdapter::pressed(const QMouseEvent& event) {
    const platform::MouseEvent at = mouseEvent(event);
    // The lambda holds `at` by reference, so deliver must run it before it returns.
    link_.deliver([this, &at] { control_.mouseDown(at); });
}

void ControlAdapter::released(const QWidget& watched, const QMouseEvent& event) {
    const platform::MouseEvent at = mouseEvent(event);
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // the position decides: letting go outside gives mouseUp but no click.
    const bool click = clicksOnRelease() && event.button() == Qt::LeftButton &&
                       watched.rect().contains(event.position().toPoint());
    link_.deliver([this, &at, click] {
        control_.mouseUp(at);
        // The mouseUp handler may have unloaded the form, and then the click is left out.
        if (click && control_.form().loaded())
            control_.click();
    });
}

// Returns false in every case, so the widget still handles the event itself after the model has
// had it.
bool ControlAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (detached_)
        return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            if (!link_.updating())
                link_.deliver([this] { control_.form().focusMoved(&control_); });
            break;
        case QEvent::MouseButtonPress:
            pressed(*static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            released(*static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove: {
            const platform::MouseEvent at = mouseEvent(*static_cast<QMouseEvent*>(event));
            link_.deliver([this, &at] { control_.mouseMove(at); });
            break;
        }
        case QEvent::MouseButtonDblClick:
            // Qt sends this in place of the second press, so the model gets no second mouseDown,
            // though a second mouseUp follows with the release.
            link_.deliver([this] { control_.doubleClick(); });
            break;
        default:
            break;
    }
    return false;
}

}  // namespace qtdesk
