#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qtdesk {

// Reads the read ends of pipes that other programs write into, all at once, each to its end,
// from the event loop: a writer that is slow or never writes stops nothing else.
class PipeReader {
  public:
    // Takes the descriptors over; `ended` runs as each pipe ends.
    PipeReader(std::vector<int> fds, qsizetype maxBytes, std::function<void()> ended);
    ~PipeReader();
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    // Waits with `wait` (which runs the event loop until its condition holds, or gives up) for
    // every pipe's end; the bytes of each, in order, or nothing when one did not end in time.
    // A pipe that brought more than the limit gives no bytes.
    std::optional<std::vector<QByteArray>> readAll(
        const std::function<bool(const std::function<bool()>&)>& wait);

  private:
    struct Pipe {
        int fd = -1;
        QByteArray bytes;
        bool ended = false;
        bool tooLong = false;
        std::unique_ptr<QSocketNotifier> notifier;
    };
    void readSome(Pipe& pipe);
    bool allEnded() const;

    std::vector<std::unique_ptr<Pipe>> pipes_;
    qsizetype maxBytes_;
    std::function<void()> ended_;
};

}  // namespace qtdesk
