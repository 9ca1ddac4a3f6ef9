/*
 * Turns the model's tree of menu items into Qt actions and keeps them in step with it. Building
 * walks the tree recursively and records each item's action in one map, which later change notices
 * use to find the action to refresh. Choosing a command travels the other way, through the link's
 * delivery into the model's click. The map holds plain pointers to items and actions and owns
 * neither.
 */
#include "platform/qt/host/form_menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/control.h"
#include "platform/qt/host/conversions.h"
#include "platform/qt/host/form_link.h"

namespace qtdesk {

using platform::MenuItem;

namespace {

// An item that cannot be chosen takes no key: Qt's menu bar grabs the access key of every
// action, hidden and disabled ones too, and cycles an ambiguous key through them.
QString shownCaption(const MenuItem& item) {
    if (item.enabled() && item.visible())
        return qs(item.caption());
    // Doubling an ampersand makes Qt draw it literally instead of taking the next letter as an
    // access key: "A & B" is set as "A && B".
    return qs(platform::displayedCaption(item.caption()))
        .replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

FormMenuBar::FormMenuBar(FormLink& link, QMenuBar& bar) : link_(link), bar_(bar) {}

void FormMenuBar::build(const std::vector<std::unique_ptr<MenuItem>>& menus) {
    for (const auto& menu : menus) {
        if (menu->items().empty()) {
            addCommand(bar_.addAction(qs(menu->caption())), *menu);
            continue;
        }
        QMenu* sub = bar_.addMenu(qs(menu->caption()));
        sub->setObjectName(qs(menu->name()));
        // An item with entries of its own is registered for state updates but gets no click
        // connection: choosing it only opens the submenu.
        added(sub->menuAction(), *menu);
        addItems(*sub, *menu);
    }
}

void FormMenuBar::addItems(QMenu& menu, MenuItem& parent) {
    for (const auto& child : parent.items()) {
        MenuItem& item = *child;
        if (item.isSeparator()) {
            // Separators skip added(), so they get no object name and no state from the model.
            actions_[&item] = menu.addSeparator();
        } else if (item.items().empty()) {
            addCommand(menu.addAction(qs(item.caption())), item);
        } else {
            QMenu* sub = menu.addMenu(qs(item.caption()));
            sub->setObjectName(qs(item.name()));
            added(sub->menuAction(), item);
            addItems(*sub, item);
        }
    }
}

void FormMenuBar::addCommand(QAction* action, MenuItem& item) {
    added(action, item);
    MenuItem* model = &item;
    connect(action, &QAction::triggered, this, [this, model, action] {
        // Qt has already toggled a checkable action when it emits triggered, so the model's tick
        // is put back first. setChecked does not emit triggered, so this cannot run the command
        // again. The delivery comes last because the form may be gone once it returns.
        action->setChecked(model->checkable() && model->checked());
        link_.deliver([model] { model->click(); });
    });
}

void FormMenuBar::added(QAction* action, const MenuItem& item) {
    action->setObjectName(qs(item.name()));
    actions_[&item] = action;
    // Needs the map entry made just above, and replaces the raw caption the action was created
    // with.
    menuChanged(item);
}

void FormMenuBar::menuChanged(const MenuItem& item) {
    const auto it = actions_.find(&item);
    if (it == actions_.end() || item.isSeparator())
        return;
    QAction* action = it->second;
    action->setText(shownCaption(item));
    action->setEnabled(item.enabled());
    action->setVisible(item.visible());
    action->setCheckable(item.checkable());
    action->setChecked(item.checkable() && item.checked());
}

void FormMenuBar::detach() {
    // Cuts only the connections to this object; the actions stay in the map and in the menu bar.
    for (auto& [item, action] : actions_)
        action->disconnect(this);
}

}  // namespace qtdesk
