#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct ext_data_control_manager_v1;
struct zwlr_data_control_manager_v1;
struct zwlr_screencopy_manager_v1;

class QEventLoop;
class QSocketNotifier;

namespace qtdesk {

// A connection of our own to the Wayland compositor named by WAYLAND_DISPLAY, beside the
// windows' connection (which is XWayland's). Its events are read and dispatched from Qt's event
// loop whenever its socket has something, so its objects' callbacks run on the user-interface
// thread like any other event.
class WaylandConnection : public QObject {
    Q_OBJECT

  public:
    // One output of the compositor, with its place in the desktop's layout once the compositor
    // has told it.
    struct Output {
        wl_output* output = nullptr;
        std::uint32_t name = 0;
        QRect rect;
    };

    WaylandConnection();
    ~WaylandConnection() override;
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // Connected, and the compositor has listed its globals.
    bool ok() const { return display_ != nullptr && !broken_; }

    wl_display* display() const { return display_; }
    wl_seat* seat() const { return seat_; }
    wl_shm* shm() const { return shm_; }
    // The outputs as the compositor last described them.
    std::vector<Output> outputs() const;
    // The data-control managers the compositor offers (either may be null).
    ext_data_control_manager_v1* extDataControl() const { return extDataControl_; }
    zwlr_data_control_manager_v1* wlrDataControl() const { return wlrDataControl_; }
    zwlr_screencopy_manager_v1* screenCopy() const { return screenCopy_; }

    // Sends what was asked of the compositor.
    void flush();
    // Sends what was asked and handles every event the compositor sent in answer, blocking.
    void roundtrip();
    // Runs the event loop, this connection's events included, until `done` holds, the deadline
    // passes, the connection breaks or the program begins to end; true when `done` held. The
    // condition is looked at after each of this connection's events, after each `recheck()`,
    // and every few milliseconds.
    bool waitUntil(const std::function<bool()>& done, const QDeadlineTimer& deadline);
    // Something a wait may be waiting for has happened.
    void recheck();

  private:
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void globalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void add(wl_registry* registry, std::uint32_t name, const char* interface,
             std::uint32_t version);
    void remove(std::uint32_t name);
    void readEvents();
    void dispatchPending();

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_shm* shm_ = nullptr;
    ext_data_control_manager_v1* extDataControl_ = nullptr;
    zwlr_data_control_manager_v1* wlrDataControl_ = nullptr;
    zwlr_screencopy_manager_v1* screenCopy_ = nullptr;
    // Each output's listener holds the address of its entry.
    std::vector<std::unique_ptr<Output>> outputs_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QEventLoop* waiting_ = nullptr;
    bool broken_ = false;
};

}  // namespace qtdesk
