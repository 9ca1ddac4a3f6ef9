/*
 * Shows one form of the model as a Qt window and carries events between the two. The window starts
 * empty; realize builds the menus and widgets once, at the latest on the first Visible notice.
 * From then on the model's notices are applied with updating_ set, so that the signals they cause
 * in widgets are not taken for the user's. User input comes back through signal handlers and the
 * event filter, and deliver drops it once the host is detached or the form unloaded. The maps
 * widgets_, controls_ and actions_ tie both sides together, and detach cuts them apart before the
 * host is deleted.
 */
#include "platform/qt/form_host.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/qt/conversions.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/widgets/picture_widget.h"
#include "platform/qt/widgets/wrapping_button.h"
#include "platform/screen.h"

namespace qtdesk {

using platform::Control;
using platform::ControlKind;
using platform::ControlProperty;
using platform::FormProperty;

namespace {

// Guards a model-to-widget update so that the widget's own signals do not echo back.
class Updating {
  public:
    // The old value is kept because guards nest: realize holds one while it calls formChanged,
    // which takes another. The inner one must restore true, not false, or the rest of realize
    // would run unguarded.
    explicit Updating(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~Updating() { flag_ = old_; }

  private:
    bool& flag_;
    bool old_;
};

// Text is centred vertically in each case; a value that is neither Right nor Center gives left.
Qt::Alignment qtAlignment(platform::Alignment alignment) {
    switch (alignment) {
        case platform::Alignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case platform::Alignment::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QStringList toStringList(const std::vector<std::string>& entries) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& entry : entries)
        list << qs(entry);
    return list;
}

}  // namespace

FormWindow::FormWindow(FormHost& host) : host_(&host) {}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The close box only asks; the program hides or unloads the form itself.
    event->ignore();
    if (host_)
        host_->closeRequested();
}

void FormWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && host_)
        host_->windowStateChanged();
    QMainWindow::changeEvent(event);
}

// Registering as the observer comes last, so window_ and client_ exist when the form's first
// notice arrives. No control has a widget yet; that is left to realize.
FormHost::FormHost(platform::Screen& screen, platform::Form& form, QObject* parent)
    : QObject(parent), screen_(screen), form_(form), window_(new FormWindow(*this)) {
    window_->setObjectName(qs(form.name()));
    auto* client = new PictureWidget(window_);
    client->setObjectName(qs(form.name() + ".client"));
    client_ = client;
    window_->setCentralWidget(client_);
    client_->installEventFilter(this);
    form_.setObserver(this);
}

// The window has no Qt parent, so the host must delete it; its child widgets go with it.
FormHost::~FormHost() {
    delete window_.data();
}

// Runs one event's call into the model. The dispatch scope is held until the call returns or
// throws. A std::exception ends only this event: it is printed and goes no further, since Qt does
// not support exceptions passing through its event loop. A caller that needs a result must preset
// it, because the delivery may not run at all.
template <typename Delivery>
void FormHost::deliver(Delivery&& delivery) {
    if (detached_ || !form_.loaded())
        return;
    const auto scope = form_.dispatchScope();
    try {
        delivery();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: event dropped: %s\n", form_.name().c_str(), error.what());
    }
}

void FormHost::detach() {
    // The event that unloaded the form may still be running in one of its widgets: cut every
    // path back to the model now; the widgets go when the host is deleted.
    if (detached_)
        return;
    // Set before the other steps, so that events they cause, such as those of the window hiding,
    // already find deliver, eventFilter and windowStateChanged closed.
    detached_ = true;
    // Another observer may have taken over the form since; that one stays.
    if (form_.observer() == this)
        form_.setObserver(nullptr);
    for (auto& [control, widget] : widgets_) {
        widget->disconnect(this);
        widget->removeEventFilter(this);
    }
    // This map also holds the viewports of edits and lists, which widgets_ lacks. Removing the
    // filter a second time from the other widgets does nothing.
    for (auto& [object, control] : controls_)
        object->removeEventFilter(this);
    for (auto& [item, action] : actions_)
        action->disconnect(this);
    client_->removeEventFilter(this);
    window_->hide();
}

QWidget* FormHost::window() const {
    return window_.data();
}

QWidget* FormHost::widgetOf(const Control& control) const {
    const auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

// Rounds to the nearest pixel: at 15 twips per pixel, 100 twips are 6.67 pixels and give 7.
int FormHost::px(double twips) const {
    return static_cast<int>(std::lround(twips / screen_.twipsPerPixelX()));
}

// Heights have a scale of their own, as a screen's vertical resolution may differ from its
// horizontal one.
int FormHost::py(double twips) const {
    return static_cast<int>(std::lround(twips / screen_.twipsPerPixelY()));
}

// A container without a widget leaves the control on the client area. As createWidget asks only
// once, a container has to come before its contents in the form's control list.
QWidget* FormHost::parentFor(const Control& control) const {
    if (control.container()) {
        if (QWidget* container = widgetOf(*control.container()))
            return container;
    }
    return client_;
}

void FormHost::realize() {
    if (realized_)
        return;
    // Set before the work starts: the formChanged calls below return at once while it is false.
    realized_ = true;
    Updating guard(updating_);
    for (const auto& menu : form_.menuBar()) {
        if (menu->items().empty()) {
            QAction* action = window_->menuBar()->addAction(qs(menu->caption()));
            actions_[menu.get()] = action;
            // The handler keeps the bare pointer, so the item has to live until detach cuts the
            // connection.
            platform::MenuItem* item = menu.get();
            connect(action, &QAction::triggered, this,
                    [this, item] { deliver([item] { item->click(); }); });
            menuChanged(*item);
        } else {
            QMenu* sub = window_->menuBar()->addMenu(qs(menu->caption()));
            // A submenu is registered by the action that stands for it in the menu bar, so
            // menuChanged treats it like a plain entry.
            actions_[menu.get()] = sub->menuAction();
            buildMenu(sub, *menu);
            menuChanged(*menu);
        }
    }
    // The widgets are all made before the first property is applied to one of them.
    for (const auto& control : form_.controls())
        createWidget(*control);
    for (const auto& control : form_.controls())
        applyAll(*control);
    // Nothing from here on shows the window. When a Visible notice led here, formChanged goes on
    // to applyVisibility after this method returns.
    applyWindowFlags();
    formChanged(form_, FormProperty::Caption);
    formChanged(form_, FormProperty::BackColor);
    formChanged(form_, FormProperty::Picture);
    applyFormGeometry();
}

void FormHost::buildMenu(QMenu* menu, platform::MenuItem& parent) {
    for (const auto& child : parent.items()) {
        platform::MenuItem* item = child.get();
        if (item->isSeparator()) {
            // A separator has no handler but is registered too, so that a later menuChanged for it
            // finds its action.
            actions_[item] = menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(qs(item->caption()));
        action->setObjectName(qs(item->name()));
        actions_[item] = action;
        connect(action, &QAction::triggered, this, [this, item, action] {
            // The model owns the tick; undo Qt's own toggle before the command runs.
            action->setChecked(item->checked());
            deliver([item] { item->click(); });
        });
        menuChanged(*item);
    }
}

// Makes the bare widget for the control's kind and enters it in both maps. The values come
// afterwards from applyAll, which the callers must run under an Updating guard.
void FormHost::createWidget(Control& control) {
    QWidget* parent = parentFor(control);
    QWidget* widget = nullptr;
    switch (control.kind()) {
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            // An auto-size label must not wrap, or adjustSize would fold its caption instead of
            // widening the label.
            label->setWordWrap(!control.autoSize());
            // Plain text keeps a caption such as "<b>" from being read as markup.
            label->setTextFormat(Qt::PlainText);
            widget = label;
            break;
        }
        case ControlKind::TextBox:
            // The widget class is chosen once, here; apply has no case that would swap it if
            // multiLine changed later.
            if (control.multiLine()) {
                widget = new QPlainTextEdit(parent);
            } else {
                widget = new QLineEdit(parent);
            }
            break;
        case ControlKind::CheckBox:
            widget = new WrappingCheckBox(parent);
            break;
        case ControlKind::OptionButton: {
            auto* radio = new WrappingRadioButton(parent);
            // Groups are the model's: one per container.
            radio->setAutoExclusive(false);
            widget = radio;
            break;
        }
        case ControlKind::CommandButton: {
            auto* button = new QPushButton(parent);
            // The default button is the one the model names. In a dialog, an auto-default button
            // would take that role whenever it got the focus.
            button->setAutoDefault(false);
            widget = button;
            break;
        }
        case ControlKind::Frame:
            widget = new QGroupBox(parent);
            break;
        case ControlKind::PictureBox:
        case ControlKind::Image: {
            widget = new PictureWidget(parent);
            break;
        }
        case ControlKind::Line:
            widget = new LineWidget(parent);
            break;
        case ControlKind::DriveList:
            widget = new QComboBox(parent);
            break;
        case ControlKind::FolderList:
        case ControlKind::FileList:
            widget = new QListWidget(parent);
            break;
        // A watcher has nothing to show. It enters neither map, so apply finds no widget for it
        // and returns.
        case ControlKind::ClipboardWatcher:
            return;
    }
    QString name = qs(control.name());
    // A control named opt with index 2 gets the object name opt(2); a negative index adds nothing.
    if (control.index() >= 0)
        name += QStringLiteral("(%1)").arg(control.index());
    widget->setObjectName(name);
    widgets_[&control] = widget;
    controls_[widget] = &control;
    connectWidget(control, widget);
}

// Ties the widget's signals to the control. Labels, pictures, frames and lines match no branch
// below and have only the event filter, through which controlEvent reports their mouse events.
void FormHost::connectWidget(Control& control, QWidget* widget) {
    Control* c = &control;
    widget->installEventFilter(this);
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        connect(check, &QCheckBox::clicked, this, [this, c, check](bool checked) {
            if (updating_)
                return;
            deliver([&] {
                c->setValue(checked ? 1 : 0);
                // Setting the value can run the program's click handler, which may unload the
                // form. While it is still loaded, the tick is set from the model, in case the
                // value did not become what was clicked. setChecked does not emit clicked, so this
                // does not loop.
                if (form_.loaded())
                    check->setChecked(c->value() == 1);
            });
        });
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        connect(radio, &QRadioButton::clicked, this, [this, c, radio] {
            if (updating_)
                return;
            deliver([&] {
                // With auto-exclusion off, Qt clears a selected radio button when it is clicked
                // again. Setting 1 and reading the value back restores the mark.
                c->setValue(1);
                if (form_.loaded())
                    radio->setChecked(c->value() == 1);
            });
        });
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        connect(button, &QPushButton::clicked, this, [this, c] {
            if (!updating_)
                deliver([c] { c->click(); });
        });
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // textEdited comes only from the user's typing; setText does not raise it.
        connect(line, &QLineEdit::textEdited, this, [this, c](const QString& text) {
            if (!updating_)
                deliver([&] { c->userEdited(ss(text)); });
        });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        // Unlike textEdited, textChanged also fires when applyCaption sets the text, so here the
        // updating_ test is what keeps the model's own text from coming back as an edit.
        connect(edit, &QPlainTextEdit::textChanged, this, [this, c, edit] {
            if (!updating_)
                deliver([&] { c->userEdited(ss(edit->toPlainText())); });
        });
        // Mouse events of a scrolling widget arrive at its viewport, not at the widget itself. The
        // viewport therefore gets the filter too and leads to the same control.
        edit->viewport()->installEventFilter(this);
        controls_[edit->viewport()] = c;
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // activated is raised by the user's choice only, also when the same entry is chosen again.
        connect(combo, &QComboBox::activated, this, [this, c](int index) {
            if (!updating_)
                deliver([&] { c->userSelected(index); });
        });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // This signal also fires while apply clears and refills the list, with row -1 for no
        // selection; updating_ keeps those rows from the model.
        connect(list, &QListWidget::currentRowChanged, this, [this, c](int row) {
            if (!updating_)
                deliver([&] { c->userSelected(row); });
        });
        // A press is reported once the list has moved its selection to the pressed entry.
        connect(list, &QListWidget::pressed, this, [this, c, list] {
            // The signal carries the pressed entry but no position, so the cursor is asked, and
            // its place is taken relative to the viewport, as in the filtered mouse events.
            const QPoint at = list->viewport()->mapFromGlobal(QCursor::pos());
            platform::MouseEvent event{platform::button::kLeft, 0,
                                       at.x() * screen_.twipsPerPixelX(),
                                       at.y() * screen_.twipsPerPixelY()};
            deliver([&] { c->mouseDown(event); });
        });
        list->viewport()->installEventFilter(this);
        controls_[list->viewport()] = c;
    }
}

void FormHost::controlAdded(Control& control) {
    // Before realize there is nothing to add to: it walks the form's whole control list later.
    if (!realized_)
        return;
    Updating guard(updating_);
    createWidget(control);
    applyAll(control);
}

// The order matters. Font, border and caption precede Rect, because an auto-size label is measured
// from them; List precedes Selection, because an index needs its entries; Caption precedes
// Selection, so that selecting all covers the new text. Visible comes last, when the widget has
// its final look and place.
void FormHost::applyAll(Control& control) {
    for (ControlProperty property :
         {ControlProperty::Font,       ControlProperty::ForeColor, ControlProperty::BackColor,
          ControlProperty::Border,     ControlProperty::Alignment, ControlProperty::ReadOnly,
          ControlProperty::ScrollBars, ControlProperty::Default,   ControlProperty::AutoSize,
          ControlProperty::LineWidth,  ControlProperty::Cursor,    ControlProperty::Caption,
          ControlProperty::Value,      ControlProperty::Picture,   ControlProperty::Stretch,
          ControlProperty::List,       ControlProperty::Selection, ControlProperty::Enabled,
          ControlProperty::Rect,       ControlProperty::Visible}) {
        apply(control, property);
    }
}

void FormHost::controlChanged(Control& control, ControlProperty property) {
    // A change before realize needs no record: applyAll reads the control's current values when
    // the widget is made.
    if (!realized_)
        return;
    Updating guard(updating_);
    apply(control, property);
}

// Copies one property from the control to its widget. The value is read from the control and not
// passed in, so applying a property again is harmless. The casts pick the widget classes a
// property has a meaning for; on others it does nothing.
void FormHost::apply(Control& control, ControlProperty property) {
    QWidget* widget = widgetOf(control);
    if (!widget)
        return;
    switch (property) {
        case ControlProperty::Rect:
            applyGeometry(control);
            break;
        case ControlProperty::Visible:
            widget->setVisible(control.visible());
            break;
        case ControlProperty::Enabled:
            widget->setEnabled(control.enabled());
            break;
        case ControlProperty::Caption:
            applyCaption(control);
            // A new caption changes the size an auto-size label needs.
            if (control.autoSize())
                applyGeometry(control);
            break;
        case ControlProperty::ForeColor:
        case ControlProperty::BackColor: {
            // Starts from the widget's present palette: a colour the control does not give leaves
            // its roles as they are.
            QPalette palette = widget->palette();
            if (const auto fore = control.foreColor()) {
                // Widget classes draw their text with different roles: labels with WindowText,
                // edits and lists with Text, buttons with ButtonText. Setting the three together
                // spares a case for each class; the background roles below follow the same idea.
                for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                    palette.setColor(role, toQColor(*fore));
                }
            }
            if (const auto back = control.backColor()) {
                for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
                    palette.setColor(role, toQColor(*back));
                }
                // A plain child widget does not paint its Window colour unless told to.
                widget->setAutoFillBackground(true);
            }
            widget->setPalette(palette);
            // A line is drawn with its pen and not from the palette, so the pen is renewed as
            // well; without a foreground colour it is black.
            if (auto* line = qobject_cast<LineWidget*>(widget)) {
                line->setPen(toQColor(control.foreColor().value_or(common::kBlack)),
                             control.lineWidth());
            }
            break;
        }
        case ControlProperty::LineWidth:
            if (auto* line = qobject_cast<LineWidget*>(widget)) {
                line->setPen(toQColor(control.foreColor().value_or(common::kBlack)),
                             control.lineWidth());
                // The pen's width enters the widget's rectangle, see applyGeometry.
                applyGeometry(control);
            }
            break;
        case ControlProperty::Border:
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                label->setFrameShape(control.border() ? QFrame::Box : QFrame::NoFrame);
            } else if (auto* picture = qobject_cast<PictureWidget*>(widget)) {
                picture->setFramed(control.border());
            }
            break;
        case ControlProperty::Alignment:
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                label->setAlignment(qtAlignment(control.alignment()));
            } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                line->setAlignment(qtAlignment(control.alignment()));
            }
            break;
        case ControlProperty::ReadOnly:
            if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                line->setReadOnly(control.readOnly());
            } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
                edit->setReadOnly(control.readOnly());
            }
            break;
        case ControlProperty::ScrollBars:
            if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
                // The horizontal bar and wrapping exclude each other. With Vertical alone, lines
                // wrap at the box's width, the vertical bar always shows and the horizontal one
                // never does. Where no vertical bar is asked for, it still appears when the text
                // outgrows the box, so the end stays reachable.
                const platform::ScrollBars bars = control.scrollBars();
                const bool horizontal =
                    bars == platform::ScrollBars::Horizontal || bars == platform::ScrollBars::Both;
                const bool vertical =
                    bars == platform::ScrollBars::Vertical || bars == platform::ScrollBars::Both;
                edit->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap
                                                 : QPlainTextEdit::WidgetWidth);
                edit->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
                edit->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAsNeeded);
            }
            break;
        case ControlProperty::Default:
            if (auto* button = qobject_cast<QPushButton*>(widget))
                button->setDefault(control.isDefault());
            break;
        case ControlProperty::AutoSize:
            if (auto* label = qobject_cast<QLabel*>(widget))
                label->setWordWrap(!control.autoSize());
            // With auto-size on, the label shrinks or grows to its caption; with it off, it
            // returns to the size of its rectangle.
            applyGeometry(control);
            break;
        case ControlProperty::Cursor:
            // Only whether a name is set counts: any name gives the pointing hand.
            if (control.cursorName().empty()) {
                widget->unsetCursor();
            } else {
                widget->setCursor(Qt::PointingHandCursor);
            }
            break;
        case ControlProperty::Font: {
            // Built from the application's font each time, so an empty family means the
            // application's, and nothing of an earlier font is left behind.
            QFont font = QApplication::font();
            if (!control.font().family.empty())
                font.setFamily(qs(control.font().family));
            font.setPointSizeF(control.font().points);
            font.setBold(control.font().bold);
            widget->setFont(font);
            break;
        }
        case ControlProperty::Value:
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                // Push buttons are QAbstractButtons as well, but have no tick to set.
                if (button->isCheckable())
                    button->setChecked(control.value() == 1);
            }
            break;
        case ControlProperty::Picture:
            if (auto* picture = qobject_cast<PictureWidget*>(widget)) {
                picture->setImage(toImage(control.picture()));
            }
            break;
        case ControlProperty::Stretch:
            if (auto* picture = qobject_cast<PictureWidget*>(widget)) {
                picture->setStretch(control.stretch());
            }
            break;
        case ControlProperty::List:
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                // The index is set last because refilling disturbs it: a combo box that was empty
                // selects its first entry by itself. An index of -1 leaves nothing selected.
                combo->clear();
                combo->addItems(toStringList(control.entries()));
                combo->setCurrentIndex(control.listIndex());
            } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
                list->clear();
                list->addItems(toStringList(control.entries()));
                list->setCurrentRow(control.listIndex());
            }
            break;
        case ControlProperty::Selection:
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                combo->setCurrentIndex(control.listIndex());
            } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
                list->setCurrentRow(control.listIndex());
            } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                // Only a set flag acts; a cleared one leaves the user's cursor and selection
                // alone.
                if (control.textSelected())
                    line->selectAll();
            }
            break;
    }
}

void FormHost::applyCaption(Control& control) {
    QWidget* widget = widgetOf(control);
    const QString caption = qs(control.caption());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(qs(platform::displayedCaption(control.caption())));
        label->setAlignment(qtAlignment(control.alignment()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Buttons and group boxes get the caption as it stands: Qt reads an ampersand in it as the
        // mnemonic, so "&Save" answers to Alt+S.
        button->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(caption);
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // setText moves the cursor to the end and drops the undo history. When the model reports
        // back what the user has just typed, the texts are equal and the cursor must stay where it
        // is.
        if (line->text() != caption)
            line->setText(caption);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        // setPlainText resets the cursor and the undo history too, so it is skipped for equal
        // text.
        if (edit->toPlainText() != caption)
            edit->setPlainText(caption);
    }
}

// Places the widget inside its parent. The widget is used without a null test, so the control must
// have one; apply checks that before it calls.
void FormHost::applyGeometry(Control& control) {
    QWidget* widget = widgetOf(control);
    const platform::RectTwips& r = control.rect();
    if (control.kind() == ControlKind::Line) {
        // A line's rectangle runs from one end to the other; the widget must hold its width.
        const int width = std::max(1, control.lineWidth());
        widget->setGeometry(px(r.left), py(r.top) - width / 2, std::max(px(r.width), width),
                            std::max(py(r.height), width));
        return;
    }
    // Only the position comes from the rectangle here; the size follows the caption and the font.
    if (control.kind() == ControlKind::Label && control.autoSize()) {
        widget->move(px(r.left), py(r.top));
        widget->adjustSize();
        return;
    }
    int height = py(r.height);
    // A combo box keeps the height Qt gives it in the current font, whatever the rectangle says.
    if (control.kind() == ControlKind::DriveList)
        height = widget->sizeHint().height();
    widget->setGeometry(px(r.left), py(r.top), px(r.width), height);
}

// A Visible notice builds the window first if need be. Other notices before that are dropped:
// realize reads the caption, colour, picture, flags and rectangle as they then stand.
void FormHost::formChanged(platform::Form& form, FormProperty property) {
    if (property == FormProperty::Visible)
        realize();
    if (!realized_)
        return;
    Updating guard(updating_);
    switch (property) {
        case FormProperty::Caption:
            window_->setWindowTitle(qs(form.caption()));
            break;
        case FormProperty::Rect:
            applyFormGeometry();
            break;
        // Both properties decide together how the window shows, so either one applies both.
        case FormProperty::WindowState:
        case FormProperty::Visible:
            applyVisibility();
            break;
        case FormProperty::BackColor: {
            // The window gets the same palette as the client area, so that the parts around it
            // match. Without a back colour the palette stays as it was.
            QPalette palette = client_->palette();
            if (const auto back = form.backColor())
                palette.setColor(QPalette::Window, toQColor(*back));
            client_->setPalette(palette);
            client_->setAutoFillBackground(true);
            window_->setPalette(palette);
            break;
        }
        case FormProperty::Picture:
            // The cast holds because the constructor made client_ a PictureWidget.
            static_cast<PictureWidget*>(client_)->setImage(toImage(form.picture()));
            break;
        case FormProperty::Topmost:
        case FormProperty::Style:
            // Changing the flags of a shown window hides it, so applyVisibility has to follow and
            // show it again.
            applyWindowFlags();
            applyVisibility();
            break;
        case FormProperty::Focus:
            // A FocusIn raised during this call finds updating_ set, so controlEvent does not
            // report it as the user's move. A focused control without a widget changes nothing.
            if (form.focused()) {
                if (QWidget* widget = widgetOf(*form.focused())) {
                    if (!widget->hasFocus())
                        widget->setFocus(Qt::OtherFocusReason);
                }
            }
            break;
    }
}

void FormHost::applyWindowFlags() {
    // A tool window is how Qt keeps a window out of the taskbar.
    Qt::WindowFlags flags = form_.showInTaskbar() ? Qt::Window : Qt::Tool;
    switch (form_.borderStyle()) {
        case platform::BorderStyle::None:
            flags |= Qt::FramelessWindowHint;
            break;
        case platform::BorderStyle::FixedDialog:
        case platform::BorderStyle::FixedSingle:
        case platform::BorderStyle::Sizable:
            // CustomizeWindowHint turns off Qt's default title bar buttons, so only those added
            // here appear. The minimize and maximize buttons also need the control box: without it
            // the title stands alone.
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (form_.controlBox())
                flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (form_.controlBox() && form_.minButton())
                flags |= Qt::WindowMinimizeButtonHint;
            if (form_.controlBox() && form_.maxButton())
                flags |= Qt::WindowMaximizeButtonHint;
            break;
    }
    if (form_.topmost())
        flags |= Qt::WindowStaysOnTopHint;
    // Compared first because setWindowFlags hides a visible window even when nothing changes.
    if (window_->windowFlags() != flags)
        window_->setWindowFlags(flags);
}

void FormHost::applyFormGeometry() {
    const platform::RectTwips& r = form_.rect();
    // The rectangle is the client area the controls are laid out in; the menu bar comes on top.
    const QSize client(px(r.width), py(r.height));
    const bool fixed = form_.borderStyle() == platform::BorderStyle::FixedSingle ||
                       form_.borderStyle() == platform::BorderStyle::FixedDialog;
    // A fixed form pins the client area, and the window's layout follows it. Otherwise the window
    // itself is sized, and the zero minimum lets the user make it smaller.
    if (fixed) {
        client_->setFixedSize(client);
    } else {
        client_->setMinimumSize(0, 0);
        if (form_.windowState() == platform::WindowState::Normal) {
            // The last factor is 0 or 1: a client area 300 high under a menu bar of 25 gives 325,
            // and without menus 300.
            window_->resize(client.width(),
                            client.height() +
                                window_->menuBar()->sizeHint().height() * !form_.menuBar().empty());
        }
    }
    // A minimized or maximized window is left in place; its rectangle is applied when
    // applyVisibility brings it back to normal.
    if (form_.windowState() == platform::WindowState::Normal)
        window_->move(px(r.left), py(r.top));
}

void FormHost::applyVisibility() {
    if (!form_.visible()) {
        window_->hide();
        return;
    }
    switch (form_.windowState()) {
        case platform::WindowState::Minimized:
            window_->showMinimized();
            break;
        case platform::WindowState::Maximized:
            // Without a window manager nothing maximises the window: give it the screen first.
            window_->setGeometry(window_->screen()->availableGeometry());
            window_->showMaximized();
            break;
        case platform::WindowState::Normal:
            window_->showNormal();
            // The maximized case sets the window's geometry to the screen's, so the form's own
            // rectangle must be applied again on the way back.
            applyFormGeometry();
            break;
    }
}

// Needs no Updating guard: the menu handlers listen to triggered, which setChecked does not raise.
// An item without an action, as before realize, is passed over.
void FormHost::menuChanged(platform::MenuItem& item) {
    const auto it = actions_.find(&item);
    if (it == actions_.end())
        return;
    QAction* action = it->second;
    action->setText(qs(item.caption()));
    action->setEnabled(item.enabled());
    action->setVisible(item.visible());
    // Comes before the tick, which only a checkable action shows.
    action->setCheckable(item.checkable());
    action->setChecked(item.checkable() && item.checked());
}

void FormHost::repaint(platform::Form&) {
    if (!realized_)
        return;
    window_->repaint();
    // Lets the window system catch up while the program is busy. Clicks and keys stay queued, but
    // timers and other events can run inside this call, so the caller's state must be ready for
    // them.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FormHost::closeRequested() {
    deliver([this] { form_.closeRequested(platform::CloseReason::User); });
}

void FormHost::windowStateChanged() {
    // A state change that arrives while the host applies the model's own state, as showMinimized
    // may raise, is not the user's.
    if (updating_ || detached_)
        return;
    const Qt::WindowStates state = window_->windowState();
    // The states are flags that can be set together: a window minimized from maximized carries
    // both and must count as minimized, so that test comes first.
    if (state & Qt::WindowMinimized) {
        form_.userChangedState(platform::WindowState::Minimized);
    } else if (state & Qt::WindowMaximized) {
        form_.userChangedState(platform::WindowState::Maximized);
    } else {
        form_.userChangedState(platform::WindowState::Normal);
    }
}

// Offers a key to the form and tells whether it was taken. Code 0 stands for a key without a code
// here. Repeated releases are dropped, so a held key gives many keyDown calls but one keyUp.
bool FormHost::keyEvent(QKeyEvent& event) {
    const int code = keyCodeOf(event);
    if (code == 0 || (event.type() == QEvent::KeyRelease && event.isAutoRepeat()))
        return false;
    // Stays false when deliver drops the event or the handler throws, so the key then counts as
    // not taken.
    bool taken = false;
    deliver([&] {
        taken = event.type() == QEvent::KeyPress ? form_.keyDown(code, shiftOf(event))
                                                 : form_.keyUp(code, shiftOf(event));
    });
    return taken;
}

// The position is relative to the widget that got the event and goes out in twips: x 10 at 15
// twips per pixel is 150.
platform::MouseEvent FormHost::mouseEvent(const QMouseEvent& event) const {
    return {buttonOf(event), shiftOf(event), event.position().x() * screen_.twipsPerPixelX(),
            event.position().y() * screen_.twipsPerPixelY()};
}

// Sees events before the widgets do. Returning false lets the widget handle the event as well;
// only a double click on the client area ends here.
bool FormHost::eventFilter(QObject* watched, QEvent* event) {
    if (detached_)
        return false;
    if (watched == client_) {
        switch (event->type()) {
            case QEvent::Resize:
                // deliver does not look at updating_, so the form also hears of sizes the host has
                // set itself. The size is the client area's, without the menu bar.
                deliver([this] {
                    form_.clientResized(client_->width() * screen_.twipsPerPixelX(),
                                        client_->height() * screen_.twipsPerPixelY());
                });
                break;
            case QEvent::MouseButtonDblClick:
                deliver([this] { form_.doubleClick(); });
                return true;
            case QEvent::MouseButtonRelease:
                deliver([&] { form_.mouseUp(mouseEvent(*static_cast<QMouseEvent*>(event))); });
                break;
            default:
                break;
        }
        return false;
    }
    deliver([&] { controlEvent(watched, event); });
    // Qt hands the event to the widget next, even if the handler has just unloaded the form. This
    // is why detach only disconnects the widgets and deletes none.
    return false;
}

// Turns a widget's raw event into the control's. The lookup covers viewports too, so a press
// inside an edit reaches the edit's control.
void FormHost::controlEvent(QObject* watched, QEvent* event) {
    const auto it = controls_.find(watched);
    if (it == controls_.end())
        return;
    Control& control = *it->second;
    const bool list =
        control.kind() == ControlKind::FileList || control.kind() == ControlKind::FolderList;
    switch (event->type()) {
        case QEvent::FocusIn:
            if (!updating_)
                form_.focusMoved(&control);
            break;
        case QEvent::MouseButtonPress:
            // Lists are left out because their pressed signal reports the press, after the
            // selection has moved; otherwise the control would get it twice.
            if (!list)
                control.mouseDown(mouseEvent(*static_cast<QMouseEvent*>(event)));
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            control.mouseUp(mouseEvent(*mouse));
            // The mouseUp handler may have unloaded the form, and then the control must not be
            // touched again.
            if (!form_.loaded())
                break;
            // Labels, pictures and frames have no click of their own.
            const bool passive =
                control.kind() == ControlKind::Label || control.kind() == ControlKind::Image ||
                control.kind() == ControlKind::PictureBox || control.kind() == ControlKind::Frame;
            // Qt sends the release to the widget that was pressed, even when the pointer has left
            // it. A click counts only if the left button comes up inside, so dragging off cancels
            // it.
            if (passive && mouse->button() == Qt::LeftButton &&
                static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
                control.click();
            }
            break;
        }
        case QEvent::MouseMove:
            control.mouseMove(mouseEvent(*static_cast<QMouseEvent*>(event)));
            break;
        case QEvent::MouseButtonDblClick:
            // Qt sends this event in place of the second press, so this case calls no mouseDown;
            // the release after it goes through the case above as usual.
            control.doubleClick();
            break;
        default:
            break;
    }
}

}  // namespace qtdesk
