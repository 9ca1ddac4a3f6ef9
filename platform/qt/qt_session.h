#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/session.h"

namespace qtdesk {

class SingleInstance;

// The running program. Ending stops every event loop, nested ones included, and the parts that
// run modal loops of their own close them.
class QtSession : public platform::Session {
  public:
    QtSession();
    ~QtSession() override;

    // Runs once when the program begins to end.
    void onEnding(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }

    std::string executableFolder() override;
    bool previousInstance(const std::string& programName) override;
    [[noreturn]] void endProgram() override;
    void quit() override;
    bool ending() const override { return ending_; }

  private:
    std::unique_ptr<SingleInstance> instance_;
    std::vector<std::function<void()>> hooks_;
    bool ending_ = false;
};

}  // namespace qtdesk
