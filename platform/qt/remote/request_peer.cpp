#include "platform/qt/remote/request_peer.h"

#include <sys/socket.h>

#include <QTimer>
#include <cerrno>

namespace qtdesk {

namespace {

// A peer has this long to send its line.
constexpr int kPeerTimeoutMs = 2000;

}  // namespace

RequestPeer::RequestPeer(SocketHandle socket, Taken taken, QObject* parent)
    : QObject(parent),
      socket_(std::move(socket)),
      notifier_(socket_.get(), QSocketNotifier::Read),
      taken_(std::move(taken)) {
    connect(&notifier_, &QSocketNotifier::activated, this, &RequestPeer::read);
    QTimer::singleShot(kPeerTimeoutMs, this, &RequestPeer::drop);
    read();
}

void RequestPeer::read() {
    // One request a connection: once answered or dropped, nothing more of it is read.
    if (!socket_.valid())
        return;
    // Never more than the longest request: what follows stays unread in the system's buffer.
    char bytes[kLongestRequestLine];
    const ssize_t count =
        ::recv(socket_.get(), bytes, static_cast<size_t>(kLongestRequestLine - received_.size()),
               MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (count <= 0) {
        drop();
        return;
    }
    received_.append(bytes, count);
    const qsizetype lineEnd = received_.indexOf('\n');
    if (lineEnd < 0 && received_.size() < kLongestRequestLine)
        return;
    const auto request =
        requestFromLine(lineEnd < 0 ? QByteArrayView(received_) : received_.first(lineEnd + 1));
    if (request)
        answer(*request);
    else
        drop();
}

void RequestPeer::answer(RemoteRequest request) {
    // A handful of bytes into a fresh connection: the system takes them at once, or the peer
    // has gone and misses only its own answer.
    ::send(socket_.get(), kRequestTaken.data(), static_cast<size_t>(kRequestTaken.size()),
           MSG_NOSIGNAL | MSG_DONTWAIT);
    drop();
    taken_(request);
}

void RequestPeer::drop() {
    if (!socket_.valid())
        return;
    notifier_.setEnabled(false);
    socket_.close();
    deleteLater();
}

}  // namespace qtdesk
