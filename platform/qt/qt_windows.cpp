#include "platform/qt/qt_windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "platform/form.h"
#include "platform/qt/host/form_host.h"

namespace qtdesk {

QtWindows::QtWindows(QApplication& app, platform::Screen& screen) : app_(app), screen_(screen) {
    app_.installEventFilter(this);
    // Closing the last window leaves the event loop running until something exits it, as
    // QtSession::quit does.
    app_.setQuitOnLastWindowClosed(false);
}

QtWindows::~QtWindows() {
    app_.removeEventFilter(this);
    // The timers have no parent, so Qt would not delete them with this object.
    for (auto& [timer, qtimer] : timers_)
        delete qtimer;
}

QWidget* QtWindows::widgetOf(platform::Form& form) const {
    const auto it = hosts_.find(&form);
    return it == hosts_.end() ? nullptr : it->second->window();
}

QWidget* QtWindows::clientOf(platform::Form& form) const {
    const auto it = hosts_.find(&form);
    return it == hosts_.end() ? nullptr : it->second->client();
}

void QtWindows::formCreated(platform::Form& form) {
    hosts_[&form] = new FormHost(screen_, form, this);
}

void QtWindows::formUnloaded(platform::Form& form) {
    // The entry stays in the map, because formDestroyed still has to find the host and delete it.
    if (const auto it = hosts_.find(&form); it != hosts_.end())
        it->second->detach();
}

void QtWindows::formDestroyed(platform::Form& form) {
    const auto it = hosts_.find(&form);
    if (it == hosts_.end())
        return;
    FormHost* host = it->second;
    hosts_.erase(it);
    host->detach();
    // No handler of ours runs now, but Qt may still be inside the widget's own event.
    host->deleteLater();
}

void QtWindows::timerChanged(platform::Timer& timer) {
    // For a new timer this adds a null entry, and the reference lets the QTimer made below be
    // stored straight into it.
    QTimer*& qtimer = timers_[&timer];
    if (!qtimer) {
        qtimer = new QTimer();
        platform::Timer* model = &timer;
        connect(qtimer, &QTimer::timeout, this, [model] { model->tick(); });
    }
    qtimer->stop();
    if (timer.ticking())
        qtimer->start(timer.interval());
}

void QtWindows::timerDestroyed(platform::Timer& timer) {
    const auto it = timers_.find(&timer);
    if (it == timers_.end())
        return;
    it->second->stop();
    // The connected lambda holds a bare pointer to the model, so it is cut off now; the QTimer
    // itself lives on until Qt deletes it.
    it->second->disconnect(this);
    it->second->deleteLater();
    timers_.erase(it);
}

FormHost* QtWindows::hostOfWindow(const QWidget* window) const {
    for (const auto& [form, host] : hosts_) {
        if (host->window() == window)
            return host;
    }
    return nullptr;
}

bool QtWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // A key travels up from the focus widget to its parents; route it once, at its first
    // receiver.
    QWidget* first = QApplication::focusWidget();
    // With no focus widget the window itself counts as the first receiver.
    if (first ? widget != first : !widget->isWindow())
        return false;
    FormHost* host = hostOfWindow(widget->window());
    // True stops the key here; false lets it go on to the widget.
    return host && host->keyEvent(*static_cast<QKeyEvent*>(event));
}

}  // namespace qtdesk
