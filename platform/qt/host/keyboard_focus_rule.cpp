#include "platform/qt/host/keyboard_focus_rule.h"

#include <QEvent>
#include <QGuiApplication>
#include <utility>

#include "platform/x11/x11_queries.h"
#include "platform/x11/x11_window_requests.h"

namespace qtdesk {

namespace {

bool onX11WithoutManager() {
    return QGuiApplication::platformName() == QLatin1String("xcb") && !windowManagerRuns();
}

}  // namespace

void KeyboardFocusRule::apply(QWidget& window) {
    // A child of the window: it goes with it.
    window.installEventFilter(new KeyboardFocusRule(window));
}

KeyboardFocusRule::KeyboardFocusRule(QWidget& window) : QObject(&window), window_(&window) {}

bool KeyboardFocusRule::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->spontaneous())
        return false;
    if (event->type() == QEvent::Show)
        shown();
    else if (event->type() == QEvent::Hide)
        hidden();
    return false;
}

void KeyboardFocusRule::shown() {
    if (window_->isMinimized() || !onX11WithoutManager())
        return;
    const std::optional<unsigned long> focus = inputFocus();
    if (focus != window_->internalWinId())
        previous_ = focus;
    // Qt sets the X input focus itself where no manager takes the request, once the window is
    // mapped.
    window_->activateWindow();
}

void KeyboardFocusRule::hidden() {
    const std::optional<unsigned long> previous = std::exchange(previous_, std::nullopt);
    if (!previous || !onX11WithoutManager() || !focusHeldOrDropped(window_->internalWinId()))
        return;
    giveInputFocus(*previous);
}

}  // namespace qtdesk
