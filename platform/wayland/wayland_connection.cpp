#include "platform/wayland/wayland_connection.h"

#include <wayland-client.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "ext-data-control-v1-client-protocol.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"

namespace qtdesk {

namespace {

// A wait looks at its condition at least this often, whatever wakes the event loop.
constexpr qint64 kSliceMs = 5;

// The versions this program speaks; a compositor's newer ones are not used.
constexpr std::uint32_t kSeatVersion = 1;
constexpr std::uint32_t kShmVersion = 1;
constexpr std::uint32_t kOutputVersion = 2;
constexpr std::uint32_t kDataControlVersion = 1;
constexpr std::uint32_t kScreenCopyVersion = 2;

template <class T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
        std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

void outputGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                    std::int32_t, std::int32_t, const char*, const char*, std::int32_t) {
    static_cast<WaylandConnection::Output*>(data)->rect.moveTo(x, y);
}

void outputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t) {
    if (flags & WL_OUTPUT_MODE_CURRENT)
        static_cast<WaylandConnection::Output*>(data)->rect.setSize({width, height});
}

void outputDone(void*, wl_output*) {}
void outputScale(void*, wl_output*, std::int32_t) {}

const wl_output_listener kOutputListener = {outputGeometry, outputMode, outputDone, outputScale};

}  // namespace

void WaylandConnection::global(void* data, wl_registry* registry, std::uint32_t name,
                               const char* interface, std::uint32_t version) {
    static_cast<WaylandConnection*>(data)->add(registry, name, interface, version);
}

void WaylandConnection::globalRemove(void* data, wl_registry*, std::uint32_t name) {
    static_cast<WaylandConnection*>(data)->remove(name);
}

WaylandConnection::WaylandConnection() : display_(wl_display_connect(nullptr)) {
    if (!display_)
        return;
    registry_ = wl_display_get_registry(display_);
    static const wl_registry_listener listener = {&WaylandConnection::global,
                                                  &WaylandConnection::globalRemove};
    wl_registry_add_listener(registry_, &listener, this);
    // The globals, then what the outputs say of themselves.
    if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
        broken_ = true;
        return;
    }
    notifier_ =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &WaylandConnection::readEvents);
}

WaylandConnection::~WaylandConnection() {
    if (!display_)
        return;
    notifier_.reset();
    for (const std::unique_ptr<Output>& output : outputs_)
        wl_output_destroy(output->output);
    if (screenCopy_)
        zwlr_screencopy_manager_v1_destroy(screenCopy_);
    if (wlrDataControl_)
        zwlr_data_control_manager_v1_destroy(wlrDataControl_);
    if (extDataControl_)
        ext_data_control_manager_v1_destroy(extDataControl_);
    if (shm_)
        wl_shm_destroy(shm_);
    if (seat_)
        wl_seat_destroy(seat_);
    if (registry_)
        wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

void WaylandConnection::add(wl_registry* registry, std::uint32_t name, const char* interface,
                            std::uint32_t version) {
    const auto is = [interface](const wl_interface& known) {
        return std::strcmp(interface, known.name) == 0;
    };
    // The first seat is the user's: the clipboard is a seat's.
    if (is(wl_seat_interface) && !seat_) {
        seat_ = bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion);
    } else if (is(wl_shm_interface) && !shm_) {
        shm_ = bind<wl_shm>(registry, name, &wl_shm_interface, version, kShmVersion);
    } else if (is(wl_output_interface)) {
        auto output = std::make_unique<Output>();
        output->output =
            bind<wl_output>(registry, name, &wl_output_interface, version, kOutputVersion);
        output->name = name;
        wl_output_add_listener(output->output, &kOutputListener, output.get());
        outputs_.push_back(std::move(output));
    } else if (is(ext_data_control_manager_v1_interface) && !extDataControl_) {
        extDataControl_ = bind<ext_data_control_manager_v1>(
            registry, name, &ext_data_control_manager_v1_interface, version, kDataControlVersion);
    } else if (is(zwlr_data_control_manager_v1_interface) && !wlrDataControl_) {
        wlrDataControl_ = bind<zwlr_data_control_manager_v1>(
            registry, name, &zwlr_data_control_manager_v1_interface, version, kDataControlVersion);
    } else if (is(zwlr_screencopy_manager_v1_interface) && !screenCopy_) {
        screenCopy_ = bind<zwlr_screencopy_manager_v1>(
            registry, name, &zwlr_screencopy_manager_v1_interface, version, kScreenCopyVersion);
    }
}

void WaylandConnection::remove(std::uint32_t name) {
    const auto gone = std::find_if(
        outputs_.begin(), outputs_.end(),
        [name](const std::unique_ptr<Output>& output) { return output->name == name; });
    if (gone == outputs_.end())
        return;
    wl_output_destroy((*gone)->output);
    outputs_.erase(gone);
}

std::vector<WaylandConnection::Output> WaylandConnection::outputs() const {
    std::vector<Output> described;
    for (const std::unique_ptr<Output>& output : outputs_)
        described.push_back(*output);
    return described;
}

void WaylandConnection::flush() {
    if (ok() && wl_display_flush(display_) < 0 && errno != EAGAIN)
        broken_ = true;
}

void WaylandConnection::roundtrip() {
    if (ok() && wl_display_roundtrip(display_) < 0)
        broken_ = true;
}

void WaylandConnection::readEvents() {
    if (!ok())
        return;
    // Events queued already are handled first; a connection that failed handles none, and
    // would queue them for ever.
    while (!broken_ && wl_display_prepare_read(display_) != 0)
        dispatchPending();
    // The socket is readable: reading does not block.
    if (!broken_) {
        if (wl_display_read_events(display_) < 0)
            broken_ = true;
        else
            dispatchPending();
    }
    flush();
    if (broken_)
        notifier_->setEnabled(false);
    recheck();
}

void WaylandConnection::recheck() {
    if (waiting_)
        waiting_->quit();
}

void WaylandConnection::dispatchPending() {
    if (wl_display_dispatch_pending(display_) < 0)
        broken_ = true;
}

bool WaylandConnection::waitUntil(const std::function<bool()>& done,
                                  const QDeadlineTimer& deadline) {
    flush();
    while (!done()) {
        if (!ok() || deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(std::clamp<qint64>(deadline.remainingTime(), 0, kSliceMs), &loop,
                           &QEventLoop::quit);
        // Waits may nest (a handler that runs inside one may wait itself): each wakes its own.
        QEventLoop* outer = std::exchange(waiting_, &loop);
        const int outcome = loop.exec();
        waiting_ = outer;
        // A program that began to quit runs no nested loop.
        if (outcome < 0)
            return false;
    }
    return true;
}

}  // namespace qtdesk
