#pragma once

#include <QObject>
#include <map>
#include <memory>

#include "platform/window_system.h"

class QApplication;
class QTimer;
class QWidget;

namespace platform {
class Screen;
}

namespace qtdesk {

class FormHost;

// Forms as top-level widgets, one host each, and their timers as QTimers. Every key goes to the
// model of the form whose window has it before the focused widget sees it: key preview and the
// cancel button live in the model.
class QtWindows : public QObject, public platform::WindowSystem {
    Q_OBJECT

  public:
    QtWindows(QApplication& app, platform::Screen& screen);
    ~QtWindows() override;

    // The widget a form is rendered as, for the services that print or place it.
    QWidget* widgetOf(platform::Form& form) const;
    // The inner area below the menu bar, which holds the form's controls.
    QWidget* clientOf(platform::Form& form) const;

    void formCreated(platform::Form& form) override;
    void formUnloaded(platform::Form& form) override;
    void formDestroyed(platform::Form& form) override;
    void timerChanged(platform::Timer& timer) override;
    void timerDestroyed(platform::Timer& timer) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FormHost* hostOfWindow(const QWidget* window) const;

    QApplication& app_;
    platform::Screen& screen_;
    // Hosts are children of this object: any still waiting for deletion go with it.
    std::map<platform::Form*, FormHost*> hosts_;
    std::map<platform::Timer*, QTimer*> timers_;
};

}  // namespace qtdesk
