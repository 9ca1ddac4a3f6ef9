#include "platform/form.h"

#include <stdexcept>

#include "platform/desktop.h"

namespace platform {

Form::Form(Desktop& desktop, std::string name) : desktop_(desktop), name_(std::move(name)) {
    desktop_.formCreated(*this);
}

Form::~Form() {
    for (const auto& control : controls_) {
        if (control->kind() == ControlKind::ClipboardWatcher)
            desktop_.unwatchClipboard(*control);
    }
    timers_.clear();
    desktop_.formDestroyed(*this);
}

Control& Form::add(ControlSpec spec) {
    controls_.push_back(std::make_unique<Control>(*this, std::move(spec)));
    Control& control = *controls_.back();
    if (control.kind() == ControlKind::ClipboardWatcher)
        desktop_.watchClipboard(control);
    if (observer_)
        observer_->controlAdded(control);
    return control;
}

MenuItem& Form::addMenu(std::string name, std::string caption) {
    menus_.push_back(std::make_unique<MenuItem>(*this, std::move(name), std::move(caption)));
    return *menus_.back();
}

Timer& Form::addTimer(std::string name, int intervalMs, bool enabled) {
    timers_.push_back(std::make_unique<Timer>(desktop_, std::move(name), intervalMs, enabled));
    return *timers_.back();
}

Control* Form::find(const std::string& name, int index) const {
    for (const auto& control : controls_) {
        if (control->name() == name && control->index() == index)
            return control.get();
    }
    return nullptr;
}

Control& Form::control(const std::string& name, int index) const {
    if (Control* found = find(name, index))
        return *found;
    throw std::out_of_range(name_ + " has no control " + name);
}

MenuItem* Form::findMenu(const std::string& name) const {
    for (const auto& menu : menus_) {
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

void Form::show() {
    visible_ = true;
    changed(FormProperty::Visible);
}

void Form::hide() {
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

void Form::repaint() {
    if (observer_)
        observer_->repaint(*this);
}

void Form::clientResized(double width, double height) {
    clientWidth_ = width;
    clientHeight_ = height;
    if (onResize)
        onResize();
}

void Form::userChangedState(WindowState state) {
    windowState_ = state;
}

void Form::userMoved(const RectTwips& rect) {
    rect_ = rect;
}

void Form::closeRequested(CloseReason reason) {
    if (onClose) {
        onClose(reason);
    } else {
        hide();
    }
}

bool Form::keyDown(int keyCode, int shift) {
    KeyEvent event{keyCode, shift};
    if (keyPreview && onKeyDown)
        onKeyDown(event);
    if (!event.handled && focused_)
        focused_->keyDown(event);
    if (event.handled || keyCode != key::kEscape)
        return event.handled;
    for (const auto& control : controls_) {
        if (control->isCancel && control->visible() && control->enabled()) {
            control->click();
            return true;
        }
    }
    return false;
}

bool Form::keyUp(int keyCode, int shift) {
    KeyEvent event{keyCode, shift};
    if (keyPreview && onKeyUp)
        onKeyUp(event);
    if (!event.handled && focused_)
        focused_->keyUp(event);
    return event.handled;
}

void Form::doubleClick() {
    if (onDblClick)
        onDblClick();
}

void Form::mouseUp(const MouseEvent& event) {
    if (onMouseUp)
        onMouseUp(event);
}

void Form::focusMoved(Control* control) {
    if (control == focused_)
        return;
    Control* previous = focused_;
    focused_ = control;
    changed(FormProperty::Focus);
    if (previous)
        previous->lostFocus();
    if (control)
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
        if (control.get() != &option && control->kind() == ControlKind::OptionButton &&
            control->container() == option.container()) {
            control->setValue(0);
        }
    }
}

}  // namespace platform
