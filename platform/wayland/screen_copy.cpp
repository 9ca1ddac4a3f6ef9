#include "platform/wayland/screen_copy.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <QPainter>
#include <memory>
#include <optional>
#include <vector>

#include "platform/wayland/wayland_connection.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"

namespace qtdesk {

namespace {

// The image layout of a shared-memory format, as Qt names it; nothing for those we do not read.
std::optional<QImage::Format> imageFormat(std::uint32_t format) {
    switch (format) {
        case WL_SHM_FORMAT_XRGB8888:
            return QImage::Format_RGB32;
        case WL_SHM_FORMAT_ARGB8888:
            return QImage::Format_ARGB32;
        case WL_SHM_FORMAT_XBGR8888:
            return QImage::Format_RGBX8888;
        case WL_SHM_FORMAT_ABGR8888:
            return QImage::Format_RGBA8888;
        default:
            return std::nullopt;
    }
}

// One output's copy, from the request to the compositor's answer.
class OutputCopy {
  public:
    OutputCopy(WaylandConnection& connection, const WaylandConnection::Output& output)
        : connection_(connection),
          place_(output.rect.topLeft()),
          frame_(zwlr_screencopy_manager_v1_capture_output(connection.screenCopy(), 0,
                                                           output.output)) {
        static const zwlr_screencopy_frame_v1_listener listener = {
            &OutputCopy::buffer, &OutputCopy::flags, &OutputCopy::ready, &OutputCopy::failed,
            &OutputCopy::damage};
        zwlr_screencopy_frame_v1_add_listener(frame_, &listener, this);
    }
    ~OutputCopy() {
        zwlr_screencopy_frame_v1_destroy(frame_);
        if (buffer_)
            wl_buffer_destroy(buffer_);
        if (memory_ != MAP_FAILED)
            ::munmap(memory_, size_);
    }
    OutputCopy(const OutputCopy&) = delete;
    OutputCopy& operator=(const OutputCopy&) = delete;

    bool done() const { return done_; }
    QPoint place() const { return place_; }
    // The copied pixels; null when the copy failed.
    QImage image() const {
        if (!ok_ || !format_)
            return {};
        const QImage view(static_cast<const uchar*>(memory_), width_, height_, stride_, *format_);
        // The view's pixels are the shared memory, which goes with this copy: ours are taken out.
        QImage image = view.format() == QImage::Format_RGB32
                           ? view.copy()
                           : view.convertToFormat(QImage::Format_RGB32);
        return yInverted_ ? image.mirrored(false, true) : image;
    }

  private:
    static OutputCopy& self(void* data) { return *static_cast<OutputCopy*>(data); }

    static void buffer(void* data, zwlr_screencopy_frame_v1* frame, std::uint32_t format,
                       std::uint32_t width, std::uint32_t height, std::uint32_t stride) {
        OutputCopy& c = self(data);
        c.format_ = imageFormat(format);
        c.width_ = static_cast<int>(width);
        c.height_ = static_cast<int>(height);
        c.stride_ = static_cast<int>(stride);
        c.size_ = std::size_t{stride} * height;
        if (!c.format_ || !c.share(format)) {
            c.done_ = true;
            return;
        }
        zwlr_screencopy_frame_v1_copy(frame, c.buffer_);
        c.connection_.flush();
    }
    static void flags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
        self(data).yInverted_ = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
    }
    static void ready(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                      std::uint32_t) {
        self(data).ok_ = true;
        self(data).done_ = true;
    }
    static void failed(void* data, zwlr_screencopy_frame_v1*) { self(data).done_ = true; }
    static void damage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                       std::uint32_t, std::uint32_t) {}

    // Memory shared with the compositor for the copy.
    bool share(std::uint32_t format) {
        const int fd = ::memfd_create("grabbit-screen-copy", MFD_CLOEXEC);
        if (fd < 0)
            return false;
        if (::ftruncate(fd, static_cast<off_t>(size_)) != 0) {
            ::close(fd);
            return false;
        }
        memory_ = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory_ == MAP_FAILED) {
            ::close(fd);
            return false;
        }
        wl_shm_pool* pool =
            wl_shm_create_pool(connection_.shm(), fd, static_cast<std::int32_t>(size_));
        buffer_ = wl_shm_pool_create_buffer(pool, 0, width_, height_, stride_, format);
        wl_shm_pool_destroy(pool);
        ::close(fd);
        return true;
    }

    WaylandConnection& connection_;
    QPoint place_;
    zwlr_screencopy_frame_v1* frame_;
    wl_buffer* buffer_ = nullptr;
    void* memory_ = MAP_FAILED;
    std::size_t size_ = 0;
    std::optional<QImage::Format> format_;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    bool yInverted_ = false;
    bool ok_ = false;
    bool done_ = false;
};

}  // namespace

bool ScreenCopy::available() const {
    return connection_.ok() && connection_.screenCopy() && connection_.shm() &&
           !connection_.outputs().empty();
}

QImage ScreenCopy::grab(const QDeadlineTimer& deadline) {
    if (!available())
        return {};
    std::vector<std::unique_ptr<OutputCopy>> copies;
    for (const WaylandConnection::Output& output : connection_.outputs())
        copies.push_back(std::make_unique<OutputCopy>(connection_, output));
    const bool answered = connection_.waitUntil(
        [&copies] {
            for (const std::unique_ptr<OutputCopy>& copy : copies) {
                if (!copy->done())
                    return false;
            }
            return true;
        },
        deadline);
    if (!answered)
        return {};
    std::vector<QImage> images;
    QRect desktop;
    for (const std::unique_ptr<OutputCopy>& copy : copies) {
        images.push_back(copy->image());
        if (images.back().isNull())
            return {};
        desktop |= QRect(copy->place(), images.back().size());
    }
    if (copies.size() == 1)
        return images.front();
    QImage whole(desktop.size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    QPainter painter(&whole);
    for (std::size_t i = 0; i < copies.size(); ++i)
        painter.drawImage(copies[i]->place() - desktop.topLeft(), images[i]);
    return whole;
}

}  // namespace qtdesk
