#include "platform/qt/host/close_request_filter.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <utility>

#include "platform/x11/x11_window_requests.h"

namespace qtdesk {

CloseRequestFilter::CloseRequestFilter(QWidget& window, std::function<void()> onRequest)
    : window_(&window), onRequest_(std::move(onRequest)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseRequestFilter::~CloseRequestFilter() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool CloseRequestFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!window_ || eventType != "xcb_generic_event_t")
        return false;
    const std::optional<unsigned long> target = deleteWindowTarget(message);
    if (!target || *target != window_->internalWinId())
        return false;
    // Queued: the request may come in the middle of Qt's own event handling, and the program's
    // answer may open a box of its own.
    QTimer::singleShot(0, window_, onRequest_);
    return true;
}

void releaseHeldInput() {
    // Deferred: for the rest of the loop's present round Qt still goes by the pass's flags.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher())
            dispatcher->wakeUp();
    });
}

}  // namespace qtdesk
