#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "platform/qt/remote/request_server.h"

namespace qtdesk {

// One running instance per program and user: a lock file in the user's runtime folder, held
// while the program runs and released by the system if it dies. The instance that holds it takes
// the requests of the user's command line.
class SingleInstance {
  public:
    // Requests reach the handler from the moment the lock is claimed; with none set, no requests
    // are taken.
    void setRequestHandler(RequestServer::Handler handler) { handler_ = std::move(handler); }

    // False when another instance holds the lock.
    bool claim(const QString& programName);

    // Asks the instance that holds the lock to raise its window, and says so on the error
    // output.
    static void raiseRunning(const QString& programName);

  private:
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<RequestServer> server_;
    RequestServer::Handler handler_;
};

}  // namespace qtdesk
