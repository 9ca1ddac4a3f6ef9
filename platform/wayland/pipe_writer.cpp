#include "platform/wayland/pipe_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qtdesk {

namespace {

// A reader that takes nothing for this long is let go.
constexpr qint64 kStalledMs = 30000;
// How often bytes still in the making are asked for.
constexpr int kRetryMs = 5;

}  // namespace

PipeWriter::PipeWriter(int fd, Bytes bytes, std::function<void(PipeWriter*)> finished)
    : fd_(fd), source_(std::move(bytes)), finished_(std::move(finished)) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    sinceProgress_.start();
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &PipeWriter::tick);
    // Started from the event loop: `finished` never runs inside the constructor.
    QTimer::singleShot(0, this, &PipeWriter::tryStart);
}

PipeWriter::~PipeWriter() {
    notifier_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

void PipeWriter::tick() {
    if (sinceProgress_.hasExpired(kStalledMs))
        finish();
    else if (!bytes_)
        tryStart();
}

void PipeWriter::tryStart() {
    if (!finished_)
        return;
    bytes_ = source_();
    if (!bytes_) {
        retry_.start();
        return;
    }
    // From now on the ticks only watch for a reader that stopped reading.
    retry_.start(kStalledMs / 10);
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &PipeWriter::writeSome);
    writeSome();
}

void PipeWriter::writeSome() {
    while (written_ < bytes_->size()) {
        const ssize_t put = ::write(fd_, bytes_->constData() + written_,
                                    static_cast<std::size_t>(bytes_->size() - written_));
        if (put > 0) {
            written_ += put;
            sinceProgress_.restart();
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && errno == EAGAIN)
            return;
        // The reader went away (EPIPE, with SIGPIPE ignored) or the pipe failed.
        break;
    }
    finish();
}

void PipeWriter::finish() {
    if (!finished_)
        return;
    notifier_.reset();
    retry_.stop();
    ::close(fd_);
    fd_ = -1;
    const auto finished = std::move(finished_);
    finished_ = nullptr;
    finished(this);
}

}  // namespace qtdesk
