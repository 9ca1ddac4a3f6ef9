#include "platform/qt/remote/request_server.h"

#include <sys/socket.h>

#include <QLocalSocket>
#include <QTimer>

namespace qtdesk {

namespace {

// A peer has this long to send its line; a few peers at a time are served, the rest dropped.
constexpr int kPeerTimeoutMs = 2000;
constexpr int kMostPeers = 8;

// Ends a peer's connection, without reading or answering anything more.
void drop(QLocalSocket* peer) {
    peer->abort();
    peer->deleteLater();
}

bool sentBy(const QLocalSocket& peer, uid_t user) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    const auto descriptor = static_cast<int>(peer.socketDescriptor());
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == user;
}

}  // namespace

RequestServer::RequestServer(Handler handler, uid_t user, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), user_(user) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(kMostPeers);
    connect(&server_, &QLocalServer::newConnection, this, &RequestServer::accept);
}

bool RequestServer::listen(const QString& path) {
    if (path.isEmpty())
        return false;
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void RequestServer::accept() {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
        if (peers_ >= kMostPeers || !sentBy(*peer, user_)) {
            drop(peer);
            continue;
        }
        ++peers_;
        // Qt takes no more from the peer than a request line can hold.
        peer->setReadBufferSize(kLongestRequestLine);
        connect(peer, &QObject::destroyed, this, [this] { --peers_; });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { read(peer); });
        QTimer::singleShot(kPeerTimeoutMs, peer, [peer] { drop(peer); });
        read(peer);
    }
}

void RequestServer::read(QLocalSocket* peer) {
    // One request a connection: once answered, nothing more of it is read.
    if (peer->state() != QLocalSocket::ConnectedState)
        return;
    if (!peer->canReadLine() && peer->bytesAvailable() < kLongestRequestLine)
        return;
    // At most one line, and never more than the longest request: what follows is not read.
    const QByteArray line = peer->readLine(kLongestRequestLine + 1);
    const auto request = requestFromLine(line);
    if (!request) {
        drop(peer);
        return;
    }
    peer->write(kRequestTaken.data(), kRequestTaken.size());
    peer->disconnectFromServer();
    QTimer::singleShot(0, this, [this, request = *request] { handler_(request); });
}

}  // namespace qtdesk
