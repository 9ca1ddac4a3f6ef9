#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qtdesk {

// Takes the window system's close requests for one top-level window as they arrive and hands
// each to `onRequest` through the event queue, so that every one is acted on. Left to Qt, a close
// request for a window that a modal box blocks is dropped, and one that arrives during a pass
// that leaves out user input waits for a later event of the window system, which may never come.
class CloseRequestFilter : public QAbstractNativeEventFilter {
  public:
    CloseRequestFilter(QWidget& window, std::function<void()> onRequest);
    ~CloseRequestFilter() override;
    CloseRequestFilter(const CloseRequestFilter&) = delete;
    CloseRequestFilter& operator=(const CloseRequestFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QPointer<QWidget> window_;
    std::function<void()> onRequest_;
};

// After a pass of the event loop that left out user input: Qt keeps the input it held back
// until the window system wakes the loop again, so the loop is woken once the pass is over.
void releaseHeldInput();

}  // namespace qtdesk
