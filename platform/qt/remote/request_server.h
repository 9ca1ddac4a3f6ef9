#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>

#include "platform/qt/remote/local_socket.h"
#include "platform/qt/remote/remote_request.h"

namespace qtdesk {

// Takes the requests of the same user's command line. A peer of another user is refused before
// anything is read; from the others at most one request line is read, within a short time. A
// peer that sends anything else, too much, or too slowly is dropped: nothing it sends changes
// anything, and nothing waits for it, so the program keeps answering.
class RequestServer : public QObject {
    Q_OBJECT

  public:
    using Handler = std::function<void(RemoteRequest)>;

    // The handler runs from the event loop once the peer has had its answer, never inside the
    // socket's own notification. `user` is the one user whose requests are taken.
    explicit RequestServer(Handler handler, uid_t user = ::getuid(), QObject* parent = nullptr);
    // The socket goes with the server, while the program still holds its single-instance lock.
    ~RequestServer() override;

    // Listens at the path. A socket already there is taken over: call this only while holding
    // the program's single-instance lock, so the socket can only be a dead instance's.
    bool listen(const QString& path);
    QString errorString() const { return error_; }

  private:
    bool fail(const QString& what);
    void accept();

    Handler handler_;
    uid_t user_;
    int peers_ = 0;
    QString error_;
    QByteArray path_;
    SocketHandle socket_;
    std::unique_ptr<QSocketNotifier> notifier_;
    // Last, so it goes first: the peers it owns count themselves out while the count lives.
    QObject peerOwner_;
};

}  // namespace qtdesk
