#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

#include "platform/qt/remote/remote_request.h"

class QLocalSocket;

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
    // socket's own signal. `user` is the one user whose requests are taken.
    explicit RequestServer(Handler handler, uid_t user = ::getuid(), QObject* parent = nullptr);

    // Listens at the path. A socket already there is taken over: call this only while holding
    // the program's single-instance lock, so the socket can only be a dead instance's.
    bool listen(const QString& path);
    QString errorString() const { return server_.errorString(); }

  private:
    void accept();
    void read(QLocalSocket* peer);

    Handler handler_;
    uid_t user_;
    int peers_ = 0;
    // Last, so it goes first: the peers it owns count themselves out while the count lives.
    QLocalServer server_;
};

}  // namespace qtdesk
