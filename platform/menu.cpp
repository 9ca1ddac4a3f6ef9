/*
 * Keeps the menu items of a form as a tree and reports their changes through the form to its
 * observer. The flag setters report only a real change, while setCaption() reports each call. A
 * click goes to the item's command only while the item is enabled and visible and the form is
 * loaded.
 */
#include "platform/menu.h"

#include "platform/form.h"

namespace platform {

MenuItem::MenuItem(Form& form, std::string name, std::string caption, bool separator)
    : form_(form), name_(std::move(name)), caption_(std::move(caption)), separator_(separator) {}

MenuItem& MenuItem::add(std::string name, std::string caption) {
    items_.push_back(std::make_unique<MenuItem>(form_, std::move(name), std::move(caption)));
    return *items_.back();
}

void MenuItem::addSeparator() {
    items_.push_back(std::make_unique<MenuItem>(form_, "", "-", true));
}

// Depth first, the item itself before its children, so the first match in that order wins when a
// name occurs twice.
MenuItem* MenuItem::find(const std::string& name) {
    if (name_ == name)
        return this;
    for (const auto& item : items_) {
        if (MenuItem* found = item->find(name))
            return found;
    }
    return nullptr;
}

void MenuItem::changed() {
    form_.menuChanged(*this);
}

void MenuItem::setCaption(std::string caption) {
    caption_ = std::move(caption);
    changed();
}

void MenuItem::setCheckable(bool checkable) {
    if (checkable == checkable_)
        return;
    checkable_ = checkable;
    changed();
}

void MenuItem::setChecked(bool checked) {
    if (checked == checked_)
        return;
    checked_ = checked;
    changed();
}

void MenuItem::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    changed();
}

void MenuItem::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    changed();
}

void MenuItem::click() {
    if (!enabled_ || !visible_ || !onClick || !form_.loaded())
        return;
    // The command may unload its own form; the scope delays the dispatcher's destruction of it,
    // and of this item, until onClick has returned.
    const auto scope = form_.dispatchScope();
    onClick();
}

}  // namespace platform
