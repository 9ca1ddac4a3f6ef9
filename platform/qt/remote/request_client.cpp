#include "platform/qt/remote/request_client.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <QDeadlineTimer>
#include <cerrno>

#include "platform/qt/remote/local_socket.h"

namespace qtdesk {

namespace {

// Bounds the socket's next blocking connect, send or receive by what is left of the deadline;
// false once nothing is left.
bool boundBy(const SocketHandle& socket, int option, const QDeadlineTimer& deadline) {
    const qint64 left = deadline.remainingTime();
    if (left <= 0)
        return false;
    const timeval limit{static_cast<time_t>(left / 1000),
                        static_cast<suseconds_t>(left % 1000 * 1000)};
    return ::setsockopt(socket.get(), SOL_SOCKET, option, &limit, sizeof limit) == 0;
}

}  // namespace

RequestOutcome sendRequest(const QString& socketPath, RemoteRequest request,
                           std::chrono::milliseconds timeout) {
    const auto address = socketAddress(socketPath);
    if (!address)
        return RequestOutcome::NoneRunning;
    const QDeadlineTimer deadline(timeout);
    const SocketHandle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid() || !boundBy(socket, SO_SNDTIMEO, deadline))
        return RequestOutcome::NotAnswered;
    // A full queue of waiting peers makes the connect wait, within the deadline.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) !=
        0) {
        return errno == ENOENT || errno == ECONNREFUSED ? RequestOutcome::NoneRunning
                                                        : RequestOutcome::NotAnswered;
    }
    const QByteArray line = requestLine(request);
    if (::send(socket.get(), line.constData(), static_cast<size_t>(line.size()), MSG_NOSIGNAL) !=
        line.size())
        return RequestOutcome::NotAnswered;
    QByteArray answer;
    while (answer.size() < kRequestTaken.size() && boundBy(socket, SO_RCVTIMEO, deadline)) {
        char bytes[kRequestTaken.size()];
        const ssize_t count = ::recv(socket.get(), bytes,
                                     static_cast<size_t>(kRequestTaken.size() - answer.size()), 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        answer.append(bytes, count);
    }
    return answer == kRequestTaken ? RequestOutcome::Taken : RequestOutcome::NotAnswered;
}

}  // namespace qtdesk
