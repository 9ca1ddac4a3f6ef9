#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <functional>

#include "platform/qt/remote/local_socket.h"
#include "platform/qt/remote/remote_request.h"

namespace qtdesk {

// One connection of the request socket: at most one request line is read from it, within a short
// time. Anything else, too much, too slowly, or a peer that leaves first, and the connection is
// dropped unanswered. The connection deletes itself once it is done, from the event loop.
class RequestPeer : public QObject {
  public:
    using Taken = std::function<void(RemoteRequest)>;

    // `taken` hears the request once the peer has had its answer.
    RequestPeer(SocketHandle socket, Taken taken, QObject* parent);

  private:
    void read();
    void answer(RemoteRequest request);
    void drop();

    SocketHandle socket_;
    QSocketNotifier notifier_;
    QByteArray received_;
    Taken taken_;
};

}  // namespace qtdesk
