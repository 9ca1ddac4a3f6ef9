#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace qtdesk {

// Writes one answer to a paste into the pipe the pasting program gave, from the event loop, as
// fast as it reads: a reader that is slow or never reads stops nothing else, and one that stops
// reading for too long is let go. The bytes may still be in the making (a picture being
// encoded): they are asked for again until they come.
class PipeWriter : public QObject {
    Q_OBJECT

  public:
    using Bytes = std::function<std::optional<QByteArray>()>;

    // Takes the descriptor over; `finished` runs once, when the answer is written or given up.
    PipeWriter(int fd, Bytes bytes, std::function<void(PipeWriter*)> finished);
    ~PipeWriter() override;
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;

  private:
    void tick();
    void tryStart();
    void writeSome();
    void finish();

    int fd_;
    Bytes source_;
    std::function<void(PipeWriter*)> finished_;
    std::optional<QByteArray> bytes_;
    qsizetype written_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer retry_;
    QElapsedTimer sinceProgress_;
};

}  // namespace qtdesk
