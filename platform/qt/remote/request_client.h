#pragma once

#include <QString>
#include <chrono>

#include "platform/qt/remote/remote_request.h"

namespace qtdesk {

enum class RequestOutcome {
    Taken,
    // No instance listens at the socket.
    NoneRunning,
    // One listens but did not take the request in time.
    NotAnswered,
};

// Sends the request to the instance listening at the socket and waits, bounded, for its answer.
// Needs neither an event loop nor a display.
RequestOutcome sendRequest(const QString& socketPath, RemoteRequest request,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace qtdesk
