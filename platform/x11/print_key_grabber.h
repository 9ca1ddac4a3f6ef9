#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

namespace qtdesk {

// Takes the Print key (whole screen) and Alt+Print (active window) for the whole display, as the
// original platform's PrtSc keys are; the callback runs from the event loop after the key went
// down. Where another program holds the key already, nothing is grabbed and the program goes on.
class PrintKeyGrabber : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

  public:
    explicit PrintKeyGrabber(std::function<void(bool activeWindow)> pressed);
    ~PrintKeyGrabber() override;
    PrintKeyGrabber(const PrintKeyGrabber&) = delete;
    PrintKeyGrabber& operator=(const PrintKeyGrabber&) = delete;

    bool grabbed() const { return grabbed_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void ungrab();

    std::function<void(bool)> pressed_;
    unsigned keycode_ = 0;
    unsigned numLockMask_ = 0;
    bool grabbed_ = false;
};

}  // namespace qtdesk
