#include "platform/qt/host/form_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/qt/host/close_request_filter.h"
#include "platform/qt/host/control_adapter.h"
#include "platform/qt/host/control_adapters.h"
#include "platform/qt/host/control_stacking.h"
#include "platform/qt/host/conversions.h"
#include "platform/qt/host/form_menu_bar.h"
#include "platform/qt/host/key_codes.h"
#include "platform/qt/host/keyboard_focus_rule.h"
#include "platform/qt/host/window_flags.h"
#include "platform/qt/widgets/picture_widget.h"
#include "platform/screen.h"
#include "platform/x11/motif_hints.h"
#include "platform/x11/x11_queries.h"

namespace qtdesk {

using platform::Control;
using platform::ControlProperty;
using platform::FormProperty;

namespace {

// How often, and how many times, a restored window's frame is looked at again.
constexpr int kRestoreCheck = 100;
constexpr int kRestoreChecks = 30;

// Guards a model-to-widget update so that the widgets' own signals do not echo back.
class Updating {
  public:
    explicit Updating(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~Updating() { flag_ = old_; }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

  private:
    bool& flag_;
    bool old_;
};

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

FormHost::FormHost(platform::Screen& screen, platform::Form& form, QObject* parent)
    : QObject(parent), screen_(screen), form_(form), window_(new FormWindow(*this)) {
    window_->setObjectName(qs(form.name()));
    client_ = new PictureWidget(window_);
    client_->setObjectName(qs(form.name() + ".client"));
    window_->setCentralWidget(client_);
    client_->installEventFilter(this);
    closeRequests_ = std::make_unique<CloseRequestFilter>(*window_, [this] { closeRequested(); });
    KeyboardFocusRule::apply(*window_);
    form_.setObserver(this);
}

FormHost::~FormHost() {
    delete window_.data();
}

void FormHost::deliver(const std::function<void()>& delivery) {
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
    detached_ = true;
    if (form_.observer() == this)
        form_.setObserver(nullptr);
    for (auto& [control, adapter] : adapters_)
        adapter->detach();
    if (menus_)
        menus_->detach();
    client_->removeEventFilter(this);
    window_->hide();
}

QWidget* FormHost::window() const {
    return window_.data();
}

QWidget* FormHost::client() const {
    return client_;
}

QWidget* FormHost::widgetOf(const Control& control) const {
    const auto it = adapters_.find(&control);
    return it == adapters_.end() ? nullptr : it->second->widget();
}

int FormHost::px(double twips) const {
    return toPixels(twips, screen_.twipsPerPixelX());
}

int FormHost::py(double twips) const {
    return toPixels(twips, screen_.twipsPerPixelY());
}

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
    realized_ = true;
    Updating guard(updating_);
    menus_ = std::make_unique<FormMenuBar>(*this, *window_->menuBar());
    menus_->build(form_.menuBar());
    for (const auto& control : form_.controls())
        addWidget(*control);
    for (const auto& control : form_.controls()) {
        if (const auto it = adapters_.find(control.get()); it != adapters_.end())
            it->second->applyAll();
    }
    applyWindowFlags();
    window_->setWindowTitle(qs(form_.caption()));
    applyBackColor();
    client_->setImage(toImage(form_.picture()));
    applyFormGeometry();
}

void FormHost::addWidget(Control& control) {
    QWidget* parent = parentFor(control);
    auto adapter = makeAdapter(*this, control, parent);
    if (!adapter)
        return;
    if (drawnOnContainer(control.kind()))
        stackBeneathWindowedControls(*adapter->widget(), *parent);
    adapters_[&control] = std::move(adapter);
}

void FormHost::controlAdded(Control& control) {
    if (!realized_)
        return;
    Updating guard(updating_);
    addWidget(control);
    if (const auto it = adapters_.find(&control); it != adapters_.end())
        it->second->applyAll();
}

void FormHost::controlChanged(Control& control, ControlProperty property) {
    if (!showsProperty(control, property)) {
        reportUnshown(control, property);
        return;
    }
    if (!realized_)
        return;
    Updating guard(updating_);
    if (const auto it = adapters_.find(&control); it != adapters_.end())
        it->second->apply(property);
}

void FormHost::reportUnshown(const Control& control, ControlProperty property) {
    // A clipboard watcher has no widget: nothing of it is meant to show.
    if (control.kind() == platform::ControlKind::ClipboardWatcher)
        return;
    if (!reported_.insert({&control, property}).second)
        return;
    std::string name = control.name();
    if (control.index() >= 0)
        name += "(" + std::to_string(control.index()) + ")";
    std::fprintf(stderr, "%s.%s: %s does not show %s\n", form_.name().c_str(), name.c_str(),
                 kindName(control.kind()), propertyName(property));
}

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
        case FormProperty::WindowState:
        case FormProperty::Visible:
            applyVisibility();
            break;
        case FormProperty::BackColor:
            applyBackColor();
            break;
        case FormProperty::Picture:
            client_->setImage(toImage(form.picture()));
            break;
        case FormProperty::Style:
            // A border that fixes the size, or no longer does, changes the geometry too.
            placed_.reset();
            [[fallthrough]];
        case FormProperty::Topmost:
            // New window flags hide the window: show it again as the model has it.
            applyWindowFlags();
            applyVisibility();
            break;
        case FormProperty::Focus:
            applyFocus();
            break;
    }
}

void FormHost::applyBackColor() {
    QPalette palette = client_->palette();
    if (const auto back = form_.backColor())
        palette.setColor(QPalette::Window, toQColor(*back));
    // The inner area only: the menu bar keeps the desktop's colours, whatever the form's.
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
}

void FormHost::applyFocus() {
    if (!form_.focused())
        return;
    if (QWidget* widget = widgetOf(*form_.focused())) {
        if (!widget->hasFocus())
            widget->setFocus(Qt::OtherFocusReason);
    }
}

void FormHost::applyWindowFlags() {
    const Qt::WindowFlags flags = windowFlagsOf(form_);
    if (window_->windowFlags() != flags)
        window_->setWindowFlags(flags);
}

void FormHost::applyFormGeometry() {
    const platform::RectTwips& r = form_.rect();
    placed_ = r;
    // The rectangle is the client area the controls are laid out in; the menu bar comes on top.
    const QSize client(px(r.width), py(r.height));
    if (fixedBorder()) {
        client_->setFixedSize(client);
        // The whole window too: equal smallest and largest sizes tell a window manager that it
        // can neither be resized nor maximised.
        window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
        window_->layout()->activate();
    } else {
        window_->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        client_->setMinimumSize(0, 0);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (form_.windowState() == platform::WindowState::Normal) {
            window_->resize(client.width(),
                            client.height() +
                                window_->menuBar()->sizeHint().height() * !form_.menuBar().empty());
        }
    }
    if (form_.windowState() == platform::WindowState::Normal)
        window_->move(px(r.left), py(r.top));
}

bool FormHost::fixedBorder() const {
    return form_.borderStyle() == platform::BorderStyle::FixedSingle ||
           form_.borderStyle() == platform::BorderStyle::FixedDialog;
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
            if (form_.fullScreen()) {
                // Without a window manager nothing gives the window the screen; with one, the
                // window has its size at once instead of when the manager gets round to it.
                window_->setGeometry(window_->screen()->geometry());
                window_->showFullScreen();
                break;
            }
            // A window shown again after a hide is still maximised where the manager put it.
            if (!(window_->windowState() & Qt::WindowMaximized))
                placeBeforeMaximising();
            // Taken back to normal by the program, it goes to the form's place again.
            placed_.reset();
            window_->showMaximized();
            break;
        case platform::WindowState::Normal:
            window_->showNormal();
            // A window shown again (after a hide, or minimised and restored) keeps the place the
            // user gave it, unless the program has moved it meanwhile; placing it again would
            // also shift it by the frame that a window manager added after the first placing.
            if (placed_ != form_.rect())
                applyFormGeometry();
            break;
    }
    // Qt writes its own hints as it shows a window: a fixed border is said afterwards.
    if (fixedBorder())
        offerNoResizing(*window_);
}

void FormHost::menuChanged(platform::MenuItem& item) {
    if (menus_)
        menus_->menuChanged(item);
}

void FormHost::repaint(platform::Form&) {
    if (!realized_)
        return;
    window_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    releaseHeldInput();
}

void FormHost::closeRequested() {
    deliver([this] { form_.closeRequested(platform::CloseReason::User); });
}

void FormHost::windowStateChanged() {
    if (updating_ || detached_)
        return;
    const Qt::WindowStates state = window_->windowState();
    if (state & Qt::WindowMinimized) {
        form_.userChangedState(platform::WindowState::Minimized);
    } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        form_.userChangedState(platform::WindowState::Maximized);
    } else {
        const bool wasMaximized = form_.windowState() == platform::WindowState::Maximized;
        form_.userChangedState(platform::WindowState::Normal);
        // A manager's restore button gives back whatever it kept, the whole screen when the
        // window was maximised from the start: the form's place is where it belongs.
        if (wasMaximized && hasOwnPlace()) {
            // The manager may configure the window to its kept place after this: the next
            // resize puts it back once more.
            restoring_ = true;
            putAtRestoredPlace();
            correctRestoredPlace(kRestoreChecks);
        }
    }
}

void FormHost::placeBeforeMaximising() {
    if (windowManagerRuns() && hasOwnPlace()) {
        // The manager restores the window to the place it had before: the form's own.
        window_->setGeometry(restoredFrame());
    } else {
        // Without a window manager nothing maximises the window: give it the screen.
        window_->setGeometry(window_->screen()->availableGeometry());
    }
}

void FormHost::putAtRestoredPlace() {
    restoredExtents_ = frameExtents(window_->winId()).value_or(QMargins());
    window_->setGeometry(restoredFrame());
    restoredSize_ = window_->size();
}

void FormHost::correctRestoredPlace(int checks) {
    // A manager reports the frame of a restored window only after the restore: while its
    // report changes, the window is put back at its place with the new frame, as long as it
    // has the size it was given there. Another size is the user's (or a program's) choice, or
    // the manager's own place for a moment before the next resize puts the window back.
    QTimer::singleShot(kRestoreCheck, window_, [this, checks] {
        // The window outlives its form by a deferred delete; a check due in between is void.
        if (detached_ || form_.windowState() != platform::WindowState::Normal)
            return;
        const QMargins now = frameExtents(window_->winId()).value_or(QMargins());
        if (now != restoredExtents_ && window_->size() == restoredSize_)
            putAtRestoredPlace();
        if (checks > 1)
            correctRestoredPlace(checks - 1);
    });
}

bool FormHost::hasOwnPlace() const {
    return form_.rect().width > 0 && form_.rect().height > 0;
}

QRect FormHost::restoredFrame() const {
    // The form's rectangle is the outer frame; the manager's decorations come off it. Qt's own
    // idea of them misses the borders, so they are taken from the manager's report.
    const platform::RectTwips& r = form_.rect();
    const QRect available = window_->screen()->availableGeometry();
    const QMargins decorations = frameExtents(window_->winId()).value_or(QMargins());
    const QSize frame = QSize(px(r.width), py(r.height)).boundedTo(available.size());
    const int left =
        std::clamp(px(r.left), available.left(), available.right() + 1 - frame.width());
    const int top = std::clamp(py(r.top), available.top(), available.bottom() + 1 - frame.height());
    return QRect(QPoint(left, top), frame) - decorations;
}

bool FormHost::keyEvent(QKeyEvent& event) {
    const int code = keyCodeOf(event);
    if (code == 0 || (event.type() == QEvent::KeyRelease && event.isAutoRepeat()))
        return false;
    bool taken = false;
    deliver([&] {
        taken = event.type() == QEvent::KeyPress ? form_.keyDown(code, shiftOf(event))
                                                 : form_.keyUp(code, shiftOf(event));
    });
    return taken;
}

bool FormHost::eventFilter(QObject* watched, QEvent* event) {
    if (detached_ || watched != client_)
        return false;
    switch (event->type()) {
        case QEvent::Resize:
            if (restoring_ && form_.windowState() == platform::WindowState::Normal) {
                restoring_ = false;
                if (window_->geometry() != restoredFrame())
                    putAtRestoredPlace();
            }
            deliver([this] {
                form_.clientResized(client_->width() * screen_.twipsPerPixelX(),
                                    client_->height() * screen_.twipsPerPixelY());
            });
            break;
        case QEvent::MouseButtonDblClick:
            deliver([this] { form_.doubleClick(); });
            return true;
        case QEvent::MouseButtonRelease: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            // A release that a control passed on to its window was the control's own: the
            // window's background sees only those over itself.
            if (client_->childAt(mouse.position().toPoint()))
                break;
            const platform::MouseEvent at =
                mouseEventOf(mouse, screen_.twipsPerPixelX(), screen_.twipsPerPixelY());
            deliver([this, &at] { form_.mouseUp(at); });
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace qtdesk
