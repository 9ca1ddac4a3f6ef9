#include "platform/qt/remote/request_client.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace qtdesk {

RequestOutcome sendRequest(const QString& socketPath, RemoteRequest request,
                           std::chrono::milliseconds timeout) {
    if (socketPath.isEmpty())
        return RequestOutcome::NoneRunning;
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        const auto error = socket.error();
        return error == QLocalSocket::ServerNotFoundError ||
                       error == QLocalSocket::ConnectionRefusedError
                   ? RequestOutcome::NoneRunning
                   : RequestOutcome::NotAnswered;
    }
    socket.write(requestLine(request));
    QByteArray answer;
    while (answer.size() < kRequestTaken.size()) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
        answer += socket.read(kRequestTaken.size() - answer.size());
    }
    return answer == kRequestTaken ? RequestOutcome::Taken : RequestOutcome::NotAnswered;
}

}  // namespace qtdesk
