#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace qtdesk {

// One running instance per program and user: a lock file in the user's runtime folder, held
// while the program runs and released by the system if it dies.
class SingleInstance {
  public:
    // False when another instance holds the lock.
    bool claim(const QString& programName);

  private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace qtdesk
