#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/session.h"

namespace fake {

// Thrown by endProgram(): the test sees the program end where it would have exited.
struct ProgramEnded {};

class FakeSession : public platform::Session {
  public:
    void setExecutableFolder(std::string folder) { executableFolder_ = std::move(folder); }
    void setPreviousInstance(bool running) { previousInstance_ = running; }
    bool quitCalled() const { return ending_; }

    std::string executableFolder() override { return executableFolder_; }
    bool previousInstance(const std::string&) override { return previousInstance_; }
    [[noreturn]] void endProgram() override { throw ProgramEnded{}; }
    void quit() override { ending_ = true; }
    bool ending() const override { return ending_; }
    void setShutdownHandler(std::function<void()> handler) override {
        shutdownHandler_ = std::move(handler);
    }
    // The platform shuts the program down, as a termination signal does; a program that set no
    // handler just ends.
    void shutDown() {
        if (!shutdownHandler_)
            throw ProgramEnded{};
        shutdownHandler_();
    }

  private:
    std::function<void()> shutdownHandler_;
    std::string executableFolder_ = "/tmp";
    bool previousInstance_ = false;
    bool ending_ = false;
};

}  // namespace fake
