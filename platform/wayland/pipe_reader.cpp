/*
 * Collects what other programs write into several pipes, without blocking on any of them. A
 * notifier for each pipe starts a read when data is there; once a pipe is done, the ended callback
 * lets the waiting side check again whether all are.
 */
#include "platform/wayland/pipe_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace qtdesk {

namespace {

constexpr qsizetype kChunk = 1 << 16;

}  // namespace

PipeReader::PipeReader(std::vector<int> fds, qsizetype maxBytes, std::function<void()> ended)
    : maxBytes_(maxBytes), ended_(std::move(ended)) {
    for (const int fd : fds) {
        // Each Pipe lives on the heap, so the raw pointer in the notifier's handler stays good
        // while the vector grows.
        auto pipe = std::make_unique<Pipe>();
        pipe->fd = fd;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        pipe->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        Pipe* raw = pipe.get();
        QObject::connect(pipe->notifier.get(), &QSocketNotifier::activated, pipe->notifier.get(),
                         [this, raw] { readSome(*raw); });
        pipes_.push_back(std::move(pipe));
    }
}

PipeReader::~PipeReader() {
    for (const std::unique_ptr<Pipe>& pipe : pipes_) {
        // The notifier goes before its descriptor is closed, since it must not watch a closed one.
        pipe->notifier.reset();
        ::close(pipe->fd);
    }
}

void PipeReader::readSome(Pipe& pipe) {
    for (;;) {
        const qsizetype had = pipe.bytes.size();
        pipe.bytes.resize(had + kChunk);
        const ssize_t got = ::read(pipe.fd, pipe.bytes.data() + had, kChunk);
        // Cuts off the unused room: with 100000 bytes held, the buffer grows to 165536, and a read
        // of 5000 leaves 105000. A failed read counts as 0.
        pipe.bytes.resize(had + std::max<qsizetype>(got, 0));
        if (got > 0) {
            // Exactly the limit is still accepted.
            if (pipe.bytes.size() <= maxBytes_)
                continue;
            pipe.tooLong = true;
            pipe.bytes.clear();
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && errno == EAGAIN) {
            // Drained for now; the notifier calls again when more arrives.
            return;
        }
        // The end, a fault, or enough: this pipe is done.
        pipe.ended = true;
        // A pipe at its end stays readable, so the notifier would fire without pause.
        pipe.notifier->setEnabled(false);
        // Runs after the flag is set, so that a check made from the callback already counts this
        // pipe.
        ended_();
        return;
    }
}

bool PipeReader::allEnded() const {
    // Without any pipes this is true at once, and readAll() gives an empty list.
    return std::all_of(pipes_.begin(), pipes_.end(),
                       [](const std::unique_ptr<Pipe>& pipe) { return pipe->ended; });
}

std::optional<std::vector<QByteArray>> PipeReader::readAll(
    const std::function<bool(const std::function<bool()>&)>& wait) {
    if (!wait([this] { return allEnded(); }))
        return std::nullopt;
    std::vector<QByteArray> all;
    for (const std::unique_ptr<Pipe>& pipe : pipes_)
        all.push_back(pipe->tooLong ? QByteArray() : pipe->bytes);
    return all;
}

}  // namespace qtdesk
