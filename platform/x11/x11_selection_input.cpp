#include "platform/x11/x11_selection_input.h"

#include "platform/x11/x11_outline_bars.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

// Xlib last: its macros (None, Status, KeyPress) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

namespace qtdesk {

namespace {

using platform::SelectionEvent;

// A grab refused at once is usually another client's short grab (a window manager finishing a
// click, the box that asked for the selection closing): it is tried again for this long.
constexpr int kGrabPatienceMs = 2000;
constexpr int kGrabRetryMs = 20;
// The longest the selection sleeps without looking at its connection.
constexpr int kPollMs = 100;
// How often the selection looks for a box that the program opened meanwhile.
constexpr int kBoxWatchMs = 50;

// Runs the program's events for at most `ms`, and until the connection has something to read.
void waitForInput(int fd, int ms) {
    QEventLoop loop;
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Tries the grab until it succeeds, patience runs out or `stopped` says so, keeping the
// program's events flowing.
bool grabPatiently(const std::function<bool()>& stopped, int fd,
                   const std::function<bool()>& grab) {
    QElapsedTimer waited;
    waited.start();
    while (!stopped()) {
        if (grab())
            return true;
        if (waited.elapsed() >= kGrabPatienceMs)
            return false;
        waitForInput(fd, kGrabRetryMs);
    }
    return false;
}

class X11SelectionInput : public platform::SelectionInput {
  public:
    X11SelectionInput(const platform::Session& session, Display* display)
        : session_(session), display_(display), root_(DefaultRootWindow(display)) {
        cursor_ = XCreateFontCursor(display_, XC_left_ptr);
        gc_ = XCreateGC(display_, root_, 0, nullptr);
        XSetFunction(display_, gc_, GXinvert);
        XSetSubwindowMode(display_, gc_, IncludeInferiors);
        if (X11OutlineBars::composited(display_))
            bars_ = std::make_unique<X11OutlineBars>(display_);
        // A box that comes up during the selection (the closing notice, when the program is
        // asked to close) must be answerable: the selection then ends and gives the input back.
        // A box that was up before it (a dialog the capture arrived behind) is not counted.
        QObject::connect(&boxWatch_, &QTimer::timeout, &boxWatch_,
                         [this, before = QPointer<QWidget>(QApplication::activeModalWidget())] {
                             QWidget* box = QApplication::activeModalWidget();
                             if (box && box != before)
                                 interrupt();
                         });
        boxWatch_.start(kBoxWatchMs);
    }
    ~X11SelectionInput() override {
        interrupt();
        bars_.reset();
        XFreeGC(display_, gc_);
        XFreeCursor(display_, cursor_);
        XSync(display_, False);
        XCloseDisplay(display_);
    }
    X11SelectionInput(const X11SelectionInput&) = delete;
    X11SelectionInput& operator=(const X11SelectionInput&) = delete;

    bool grab() {
        const int fd = ConnectionNumber(display_);
        constexpr unsigned int kMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
        // A box the program opens meanwhile cuts the selection short: no grab is taken then.
        const auto stopped = [this] { return session_.ending() || interrupted_; };
        const bool pointer = grabPatiently(stopped, fd, [this] {
            return XGrabPointer(display_, root_, False, kMask, GrabModeAsync, GrabModeAsync, None,
                                cursor_, CurrentTime) == GrabSuccess;
        });
        if (!pointer)
            return false;
        // Without the keyboard the selection still works; keys then reach the focused window.
        grabPatiently(stopped, fd, [this] {
            return XGrabKeyboard(display_, root_, False, GrabModeAsync, GrabModeAsync,
                                 CurrentTime) == GrabSuccess;
        });
        XSync(display_, False);
        return true;
    }

    std::optional<SelectionEvent> next() override {
        while (!session_.ending() && !interrupted_) {
            // An outline erased and not drawn again: the selection is between two outlines no
            // more, so the bars go.
            if (bars_ && shown_.empty())
                bars_->hide();
            if (XPending(display_) > 0)
                return take();
            waitForInput(ConnectionNumber(display_), kPollMs);
        }
        return std::nullopt;
    }

    void invertOutline(int left, int top, int right, int bottom) override {
        if (interrupted_)
            return;
        const Outline outline{left, top, right, bottom};
        const auto found = std::find(shown_.begin(), shown_.end(), outline);
        if (found == shown_.end()) {
            shown_.push_back(outline);
        } else {
            shown_.erase(found);
        }
        draw(outline);
    }

  private:
    using Outline = std::array<int, 4>;

    // Under a compositing manager the bars show the outline last drawn; erasing it takes them
    // away only once no new outline follows at once (see next), so they do not flicker.
    void draw(const Outline& outline) {
        if (bars_) {
            if (!shown_.empty()) {
                const auto [left, top, right, bottom] = shown_.back();
                bars_->show(left, top, right, bottom);
            }
            return;
        }
        const auto [left, top, right, bottom] = outline;
        const auto point = [](int x, int y) {
            return XPoint{static_cast<short>(x), static_cast<short>(y)};
        };
        // One request: where the lines meet, a pixel is inverted once.
        XPoint corners[] = {point(left, top), point(right, top), point(right, bottom),
                            point(left, bottom), point(left, top)};
        XDrawLines(display_, root_, gc_, corners, 5, CoordModeOrigin);
        // Done before the next request of any connection, a grab of the screen among them.
        XSync(display_, False);
    }

    // Ends the selection: what is drawn goes, the input is given back.
    void interrupt() {
        if (interrupted_)
            return;
        interrupted_ = true;
        boxWatch_.stop();
        const std::vector<Outline> shown = std::exchange(shown_, {});
        if (bars_)
            bars_->hide();
        for (const Outline& outline : shown)
            draw(outline);
        XUngrabKeyboard(display_, CurrentTime);
        XUngrabPointer(display_, CurrentTime);
        XSync(display_, False);
    }

    SelectionEvent take() {
        XEvent event;
        XNextEvent(display_, &event);
        switch (event.type) {
            case ButtonPress:
            case ButtonRelease: {
                const XButtonEvent& button = event.xbutton;
                if (button.button != Button1)
                    return {};
                return {event.type == ButtonPress ? SelectionEvent::Kind::Press
                                                  : SelectionEvent::Kind::Release,
                        button.x_root, button.y_root};
            }
            case MotionNotify:
                return {SelectionEvent::Kind::Move, event.xmotion.x_root, event.xmotion.y_root};
            case KeyPress:
                // Esc gives the selection up; every other key is swallowed.
                if (XLookupKeysym(&event.xkey, 0) == XK_Escape)
                    return {SelectionEvent::Kind::Cancel, 0, 0};
                return {};
            default:
                return {};
        }
    }

    const platform::Session& session_;
    Display* display_;
    Window root_;
    Cursor cursor_;
    GC gc_;
    std::unique_ptr<X11OutlineBars> bars_;
    QTimer boxWatch_;
    std::vector<Outline> shown_;
    bool interrupted_ = false;
};

}  // namespace

std::unique_ptr<platform::SelectionInput> takeX11SelectionInput(const platform::Session& session) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    auto input = std::make_unique<X11SelectionInput>(session, display);
    if (!input->grab())
        return nullptr;
    return input;
}

}  // namespace qtdesk
