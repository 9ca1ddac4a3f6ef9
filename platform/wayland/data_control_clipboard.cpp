#include "platform/wayland/data_control_clipboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "platform/qt/clipboard/clipboard_offer.h"
#include "platform/wayland/data_control_device.h"
#include "platform/wayland/pipe_reader.h"
#include "platform/wayland/pipe_writer.h"
#include "platform/wayland/wayland_connection.h"

namespace qtdesk {

namespace {

// No clipboard content taken in is larger than this.
constexpr qsizetype kMaxBytes = qsizetype{1} << 30;

}  // namespace

std::unique_ptr<DataControlClipboard> DataControlClipboard::create(WaylandConnection& connection) {
    std::unique_ptr<DataControlClipboard> clipboard(new DataControlClipboard(connection));
    return clipboard->device_ ? std::move(clipboard) : nullptr;
}

DataControlClipboard::DataControlClipboard(WaylandConnection& connection)
    : connection_(connection) {
    // A paster that closes its pipe early must not end this program: the write fails instead.
    std::signal(SIGPIPE, SIG_IGN);
    device_ = DataControlDevice::create(
        connection, {[this](const QList<QByteArray>& types) { selection(types); },
                     [this](const QByteArray& type, int fd) { send(type, fd); }});
    // The selection the clipboard holds already arrives with the first events; it is no copy
    // made while this program watched.
    connection_.roundtrip();
}

DataControlClipboard::~DataControlClipboard() = default;

void DataControlClipboard::selection(const QList<QByteArray>& types) {
    // Our own source's selection comes back like any other: it is no change.
    if (device_->ownsSelection()) {
        offered_.clear();
        return;
    }
    offered_ = types;
    offer_.reset();
    // An emptied clipboard holds nothing to capture.
    if (!types.isEmpty())
        Q_EMIT changed();
}

std::optional<std::vector<QByteArray>> DataControlClipboard::read(const QList<QByteArray>& types,
                                                                  const QDeadlineTimer& deadline) {
    std::vector<int> readEnds;
    for (const QByteArray& type : types) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            break;
        if (!device_->receive(type, ends[1])) {
            ::close(ends[0]);
            ::close(ends[1]);
            break;
        }
        // The owner writes into its own copy of the write end; ours goes once it is sent.
        connection_.flush();
        ::close(ends[1]);
        readEnds.push_back(ends[0]);
    }
    if (readEnds.size() != static_cast<std::size_t>(types.size())) {
        for (const int fd : readEnds)
            ::close(fd);
        return std::nullopt;
    }
    PipeReader reader(std::move(readEnds), kMaxBytes, [this] { connection_.recheck(); });
    return reader.readAll([this, &deadline](const std::function<bool()>& done) {
        return connection_.waitUntil(done, deadline);
    });
}

void DataControlClipboard::own(std::shared_ptr<ClipboardOffer> offer) {
    offer_ = std::move(offer);
    offered_.clear();
    device_->setSelection(offer_->targets());
}

bool DataControlClipboard::owns() const {
    return offer_ && device_->ownsSelection();
}

void DataControlClipboard::send(const QByteArray& type, int fd) {
    if (!offer_) {
        ::close(fd);
        return;
    }
    offer_->markTaken();
    const std::shared_ptr<ClipboardOffer> offer = offer_;
    writers_.push_back(std::make_unique<PipeWriter>(
        fd, [offer, type] { return offer->bytes(type); },
        [this](PipeWriter* done) {
            // Destroyed after its own callback has returned.
            const auto found = std::find_if(
                writers_.begin(), writers_.end(),
                [done](const std::unique_ptr<PipeWriter>& w) { return w.get() == done; });
            if (found == writers_.end())
                return;
            found->release()->deleteLater();
            writers_.erase(found);
        }));
}

}  // namespace qtdesk
