#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace qtdesk {

// Without a window manager nothing gives a window the keyboard: a top-level window then takes
// the input focus itself when it is shown, and when it hides while it holds the focus, gives the
// focus back to the window that had it before (when that one is still on the screen). Under a
// manager the rule does nothing; the manager decides.
class KeyboardFocusRule : public QObject {
  public:
    // Follows the window's showing and hiding for as long as both live.
    static void apply(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit KeyboardFocusRule(QWidget& window);

    void shown();
    void hidden();

    QPointer<QWidget> window_;
    std::optional<unsigned long> previous_;
};

}  // namespace qtdesk
