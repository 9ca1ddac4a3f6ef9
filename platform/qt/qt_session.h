#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/remote/request_server.h"
#include "platform/session.h"

namespace qtdesk {

class ShutdownWatcher;
class SingleInstance;

// The running program. Ending stops every event loop, nested ones included, and the parts that
// run modal loops of their own close them.
class QtSession : public platform::Session {
  public:
    QtSession();
    ~QtSession() override;

    // Runs once when the program begins to end.
    void onEnding(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }
    // Runs once when the platform begins to shut the program down.
    void onShuttingDown(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }
    bool shuttingDown() const { return shuttingDown_; }
    // Requests of the same user's command line (`grabbit --print`), taken once this instance
    // holds the program's lock; set before previousInstance is asked.
    void setRequestHandler(RequestServer::Handler handler);

    std::string executableFolder() override;
    bool previousInstance(const std::string& programName) override;
    [[noreturn]] void endProgram() override;
    void quit() override;
    bool ending() const override { return ending_; }
    void setShutdownHandler(std::function<void()> handler) override;

  private:
    void shutDown();

    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<ShutdownWatcher> shutdownWatcher_;
    std::function<void()> shutdownHandler_;
    std::vector<std::function<void()>> hooks_;
    std::vector<std::function<void()>> shutdownHooks_;
    bool ending_ = false;
    bool shuttingDown_ = false;
};

}  // namespace qtdesk
