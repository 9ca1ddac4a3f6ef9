/*
 * Owns the controls, menus and timers of one window, passes their changes to an observer and
 * routes window input to handlers. Input methods ignore an unloaded form and hold a dispatch scope
 * while handlers run, then check loaded_ again where more steps follow. Unloading marks the form
 * first, cuts its ties to the clipboard, timers and observer, and then gives it to the dispatcher,
 * which destroys it when no event is being dispatched. Setters store before they report; without
 * an observer they only store.
 */
#include "platform/form.h"

#include <stdexcept>
#include <utility>

#include "platform/desktop.h"

namespace platform {

// Records who holds the form, so that unload can take it back from that owner through release.
void FormOwner::own(Form& form, FormOwner* owner) {
    form.owner_ = owner;
}

Form::Form(Desktop& desktop, std::string name) : desktop_(desktop), name_(std::move(name)) {
    desktop_.windows().formCreated(*this);
}

Form::~Form() {
    // An unloaded form was detached by unload already; this covers one destroyed while still
    // loaded.
    if (loaded_)
        detach();
    // Cleared by hand so that the timers are gone before the window system hears that the form is.
    timers_.clear();
    desktop_.windows().formDestroyed(*this);
}

void Form::detach() {
    for (const auto& control : controls_) {
        if (control->kind() == ControlKind::ClipboardWatcher)
            desktop_.clipboard().unwatch(*control);
    }
    for (const auto& timer : timers_)
        timer->detach();
    // From here on, changes to the form, its controls and its menus are stored but reported to
    // nobody.
    observer_ = nullptr;
}

void Form::unload() {
    if (!loaded_)
        return;
    // Set before anything else, so that a nested unload returns at once and no handler runs during
    // the steps below.
    loaded_ = false;
    visible_ = false;
    detach();
    desktop_.windows().formUnloaded(*this);
    // The owner is cleared before release is called, so the form is handed over once. A form
    // without an owner is unloaded but not destroyed here.
    if (FormOwner* owner = std::exchange(owner_, nullptr)) {
        // May destroy this form at once when no event is being dispatched: nothing follows.
        desktop_.dispatcher().destroyLater(owner->release());
    }
}

Dispatcher::Scope Form::dispatchScope() const {
    return Dispatcher::Scope(desktop_.dispatcher());
}

Control& Form::add(ControlSpec spec) {
    // Each control is allocated on its own, so references handed out earlier stay valid when the
    // list grows.
    controls_.push_back(std::make_unique<Control>(*this, std::move(spec)));
    Control& control = *controls_.back();
    // An unloaded form has been through detach already, so a watcher registered now would not be
    // unregistered by unload or the destructor.
    if (control.kind() == ControlKind::ClipboardWatcher && loaded_)
        desktop_.clipboard().watch(control);
    if (observer_)
        observer_->controlAdded(control);
    return control;
}

MenuItem& Form::addMenu(std::string name, std::string caption) {
    menus_.push_back(std::make_unique<MenuItem>(*this, std::move(name), std::move(caption)));
    return *menus_.back();
}

Timer& Form::addTimer(std::string name, int intervalMs, bool enabled) {
    timers_.push_back(std::make_unique<Timer>(*this, std::move(name), intervalMs, enabled));
    Timer& timer = *timers_.back();
    // Timers of an unloaded form were detached by unload; one added later is brought to the same
    // state.
    if (!loaded_)
        timer.detach();
    return timer;
}

// Both name and index must match, since members of a control array share a name. The first match
// in the order of adding wins, and nullptr means none.
Control* Form::find(const std::string& name, int index) const {
    for (const auto& control : controls_) {
        if (control->name() == name && control->index() == index)
            return control.get();
    }
    return nullptr;
}

// For controls the caller knows to exist: a missing one throws std::out_of_range, where find
// returns nullptr.
Control& Form::control(const std::string& name, int index) const {
    if (Control* found = find(name, index))
        return *found;
    throw std::out_of_range(name_ + " has no control " + name);
}

MenuItem* Form::findMenu(const std::string& name) const {
    for (const auto& menu : menus_) {
        // Each top-level item does its own search; the first that finds the name ends the loop.
        if (MenuItem* found = menu->find(name))
            return found;
    }
    return nullptr;
}

MenuItem& Form::menu(const std::string& name) const {
    if (MenuItem* found = findMenu(name))
        return *found;
    throw std::out_of_range(name_ + " has no menu item " + name);
}

Timer& Form::timer(const std::string& name) const {
    for (const auto& timer : timers_) {
        if (timer->name() == name)
            return *timer;
    }
    throw std::out_of_range(name_ + " has no timer " + name);
}

void Form::changed(FormProperty property) {
    if (observer_)
        observer_->formChanged(*this, property);
}

void Form::setCaption(std::string caption) {
    // Unlike the setters of Control, those of the form do not compare with the old value, so
    // setting an equal one reports again.
    caption_ = std::move(caption);
    changed(FormProperty::Caption);
}

void Form::setRect(const RectTwips& rect) {
    rect_ = rect;
    changed(FormProperty::Rect);
}

void Form::move(double left, double top) {
    setRect({left, top, rect_.width, rect_.height});
}

void Form::setWindowState(WindowState state) {
    windowState_ = state;
    changed(FormProperty::WindowState);
}

void Form::setFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    // Reported as WindowState, like setWindowState, so an observer has to look at both values.
    // windowState_ itself is left as it was.
    changed(FormProperty::WindowState);
}

void Form::show() {
    // An unloaded form is never shown again; the program loads a new one.
    if (!loaded_)
        return;
    visible_ = true;
    changed(FormProperty::Visible);
}

void Form::hide() {
    // Also covers an unloaded form, because unload has cleared visible_.
    if (!visible_)
        return;
    visible_ = false;
    changed(FormProperty::Visible);
}

void Form::setBackColor(std::optional<Rgb> colour) {
    backColor_ = colour;
    changed(FormProperty::BackColor);
}

void Form::setPicture(Picture picture) {
    picture_ = std::move(picture);
    changed(FormProperty::Picture);
}

void Form::setTopmost(bool topmost) {
    topmost_ = topmost;
    changed(FormProperty::Topmost);
}

void Form::setBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    changed(FormProperty::Style);
}

void Form::setControlBox(bool shown) {
    controlBox_ = shown;
    changed(FormProperty::Style);
}

void Form::setMinButton(bool shown) {
    minButton_ = shown;
    changed(FormProperty::Style);
}

void Form::setMaxButton(bool shown) {
    maxButton_ = shown;
    changed(FormProperty::Style);
}

void Form::setShowInTaskbar(bool shown) {
    showInTaskbar_ = shown;
    changed(FormProperty::Style);
}

void Form::repaint() {
    if (observer_)
        observer_->repaint(*this);
}

void Form::clientResized(double width, double height) {
    // The size is stored even if no handler follows, and before the handler runs, so that it reads
    // the new size. The observer is not told.
    clientWidth_ = width;
    clientHeight_ = height;
    if (!onResize || !loaded_)
        return;
    const auto scope = dispatchScope();
    onResize();
}

void Form::userChangedState(WindowState state) {
    // Stored without a report, in contrast to setWindowState.
    windowState_ = state;
}

void Form::closeRequested(CloseReason reason) {
    if (!loaded_)
        return;
    const auto scope = dispatchScope();
    if (onClose) {
        // With a handler the decision is its own: the form stays open unless the handler hides or
        // unloads it. Without one the form is hidden but stays loaded, so it can be shown again.
        onClose(reason);
    } else {
        hide();
    }
}

// Offers the key to the form's handler if keyPreview_ is set, then to the focused control, and
// last, for Escape, to the cancel button. True means the key is spent.
bool Form::keyDown(int keyCode, int shift) {
    if (!loaded_)
        return false;
    const auto scope = dispatchScope();
    KeyEvent event{keyCode, shift};
    if (keyPreview_ && onKeyDown) {
        onKeyDown(event);
        // A handler that closed the window has spent the key.
        if (!loaded_)
            return true;
    }
    // focused_ is read after the form's handler, so if that handler moved the focus, the key goes
    // to the newly focused control.
    if (!event.handled && focused_) {
        focused_->keyDown(event);
        if (!loaded_)
            return true;
    }
    if (event.handled || keyCode != key::kEscape)
        return event.handled;
    for (const auto& control : controls_) {
        // The first usable cancel button in the order of adding takes Escape, and the key is spent
        // even if the button has no click handler.
        if (control->isCancel() && control->visible() && control->enabled()) {
            control->click();
            // Leaves the loop right after the click, whose handler may have added controls and so
            // invalidated the iteration.
            return true;
        }
    }
    return false;
}

bool Form::keyUp(int keyCode, int shift) {
    if (!loaded_)
        return false;
    const auto scope = dispatchScope();
    KeyEvent event{keyCode, shift};
    if (keyPreview_ && onKeyUp) {
        onKeyUp(event);
        if (!loaded_)
            return true;
    }
    if (!event.handled && focused_)
        focused_->keyUp(event);
    // A form unloaded by the focused control's handler counts as having handled the key, as in
    // keyDown.
    return event.handled || !loaded_;
}

void Form::doubleClick() {
    if (!onDblClick || !loaded_)
        return;
    const auto scope = dispatchScope();
    onDblClick();
}

void Form::mouseUp(const MouseEvent& event) {
    if (!onMouseUp || !loaded_)
        return;
    const auto scope = dispatchScope();
    onMouseUp(event);
}

void Form::focusMoved(Control* control) {
    // Moving to the control that has the focus already runs no handlers.
    if (control == focused_ || !loaded_)
        return;
    const auto scope = dispatchScope();
    Control* previous = focused_;
    // Changed before the handlers run: on a move from A to B, A's lost-focus handler already finds
    // B focused. A null control leaves nothing focused.
    focused_ = control;
    changed(FormProperty::Focus);
    if (previous)
        previous->lostFocus();
    // The lost-focus handler may have unloaded the form, and then the new control is not told.
    if (control && loaded_)
        control->gotFocus();
}

void Form::controlChanged(Control& control, ControlProperty property) {
    if (observer_)
        observer_->controlChanged(control, property);
}

void Form::menuChanged(MenuItem& item) {
    if (observer_)
        observer_->menuChanged(item);
}

void Form::optionSelected(Control& option) {
    for (const auto& control : controls_) {
        // A group is the options sharing one container, so options in two frames, or in a frame
        // and on the form itself, do not affect each other. The selected option is skipped, as
        // Control::setValue sets it after this returns.
        if (control.get() != &option && control->kind() == ControlKind::OptionButton &&
            control->container() == option.container()) {
            control->setValue(0);
        }
    }
}

}  // namespace platform
