#include "platform/qt/remote/request_server.h"

#include <sys/socket.h>
#include <sys/stat.h>

#include <QFile>
#include <QTimer>
#include <cerrno>

#include "platform/qt/remote/request_peer.h"

namespace qtdesk {

namespace {

// A few peers at a time are served, the rest dropped.
constexpr int kMostPeers = 8;

bool sentBy(int descriptor, uid_t user) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == user;
}

}  // namespace

RequestServer::RequestServer(Handler handler, uid_t user, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), user_(user) {}

RequestServer::~RequestServer() {
    if (socket_.valid())
        ::unlink(path_.constData());
}

bool RequestServer::fail(const QString& what) {
    error_ = what + QStringLiteral(": ") + qt_error_string(errno);
    socket_.close();
    return false;
}

bool RequestServer::listen(const QString& path) {
    const auto address = socketAddress(path);
    if (!address) {
        error_ = QStringLiteral("no usable path for the socket");
        return false;
    }
    socket_ = SocketHandle(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket_.valid())
        return fail(QStringLiteral("no socket"));
    // The mode a socket has before it is bound is the one its file gets: no moment in which
    // another user could reach it.
    if (::fchmod(socket_.get(), S_IRUSR | S_IWUSR) != 0)
        return fail(QStringLiteral("cannot close the socket to others"));
    path_ = QFile::encodeName(path);
    if (::unlink(path_.constData()) != 0 && errno != ENOENT)
        return fail(QStringLiteral("cannot replace ") + path);
    if (::bind(socket_.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        return fail(QStringLiteral("cannot bind ") + path);
    if (::listen(socket_.get(), kMostPeers) != 0) {
        ::unlink(path_.constData());
        return fail(QStringLiteral("cannot listen at ") + path);
    }
    notifier_ = std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &RequestServer::accept);
    return true;
}

void RequestServer::accept() {
    for (;;) {
        SocketHandle peer(::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!peer.valid()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        // Refused unread: the handle closes the connection.
        if (peers_ >= kMostPeers || !sentBy(peer.get(), user_))
            continue;
        ++peers_;
        auto* served = new RequestPeer(
            std::move(peer),
            [this](RemoteRequest request) {
                QTimer::singleShot(0, this, [this, request] { handler_(request); });
            },
            &peerOwner_);
        connect(served, &QObject::destroyed, this, [this] { --peers_; });
    }
}

}  // namespace qtdesk
