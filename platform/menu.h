#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"

namespace platform {

class Form;

// A menu of the menu bar, or an item in one. Captions use "&" for the access key.
class MenuItem {
  public:
    MenuItem(Form& form, std::string name, std::string caption, bool separator = false);

    MenuItem& add(std::string name, std::string caption);
    void addSeparator();

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    // An item that can be checked shows its tick, or its empty place.
    bool checkable() const { return checkable_; }
    bool checked() const { return checked_; }
    bool enabled() const { return enabled_; }
    bool visible() const { return visible_; }
    bool isSeparator() const { return separator_; }
    const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }
    MenuItem* find(const std::string& name);

    void setCaption(std::string caption);
    void setCheckable(bool checkable);
    void setChecked(bool checked);
    void setEnabled(bool enabled);
    void setVisible(bool visible);

    // Runs the item's command as a user's choice would; nothing once the form is unloaded.
    void click();
    Event<> onClick;

  private:
    void changed();

    Form& form_;
    std::string name_;
    std::string caption_;
    bool separator_;
    bool checkable_ = false;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace platform
