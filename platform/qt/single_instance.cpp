#include "platform/qt/single_instance.h"

#include <QDir>
#include <QStandardPaths>
#include <cstdio>

#include "platform/qt/remote/request_client.h"

namespace qtdesk {

bool SingleInstance::claim(const QString& programName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + programName +
                                            QStringLiteral(".lock"));
    // The lock lives as long as the program: it goes stale only when its process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    if (handler_) {
        server_ = std::make_unique<RequestServer>(handler_);
        if (!server_->listen(requestSocketPath(programName))) {
            std::fprintf(stderr, "%s: takes no requests from the command line: %s\n",
                         qPrintable(programName), qPrintable(server_->errorString()));
        }
    }
    return true;
}

void SingleInstance::raiseRunning(const QString& programName) {
    const RequestOutcome outcome =
        sendRequest(requestSocketPath(programName), RemoteRequest::Raise);
    std::fprintf(stderr,
                 outcome == RequestOutcome::Taken ? "%s: one runs already; its window is raised.\n"
                                                  : "%s: one runs already.\n",
                 qPrintable(programName));
}

}  // namespace qtdesk
