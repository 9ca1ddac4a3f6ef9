#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <vector>

#include "platform/menu.h"

class QAction;
class QMenu;
class QMenuBar;

namespace qtdesk {

class FormLink;

// A form's menus as the actions of its window's menu bar. Caption, enabled, visible, checkable
// and checked follow the model; choosing an item runs its command through the link. The model
// owns the tick of a checkable item: Qt's own toggle is undone before the command runs, and the
// command sets the tick if it means to.
class FormMenuBar : public QObject {
  public:
    FormMenuBar(FormLink& link, QMenuBar& bar);

    void build(const std::vector<std::unique_ptr<platform::MenuItem>>& menus);
    // Items not built yet show their state once they are.
    void menuChanged(const platform::MenuItem& item);
    // The choice being handled may have unloaded the form: no later one reaches the model.
    void detach();

  private:
    void addItems(QMenu& menu, platform::MenuItem& parent);
    void addCommand(QAction* action, platform::MenuItem& item);
    void added(QAction* action, const platform::MenuItem& item);

    FormLink& link_;
    QMenuBar& bar_;
    std::map<const platform::MenuItem*, QAction*> actions_;
};

}  // namespace qtdesk
