#include "platform/qt/single_instance.h"

#include <QDir>
#include <QStandardPaths>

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
    return true;
}

}  // namespace qtdesk
