#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/processes.h"
#include "platform/session.h"

namespace fake {

// Other programs: only the command lines the test adds can be started; what is started,
// activated and typed is recorded.
class FakeProcesses : public platform::Processes {
  public:
    explicit FakeProcesses(const platform::Session& session) : session_(session) {}

    void addProgram(std::string commandLine) { programs_.push_back(std::move(commandLine)); }
    const std::vector<std::string>& started() const { return started_; }
    // The command line of the program last activated.
    const std::string& activeProgram() const { return activeProgram_; }
    // The keys sent, each with the command line of the program that was active then.
    const std::vector<std::pair<std::string, std::string>>& sentKeys() const { return sentKeys_; }
    int beeps() const { return beeps_; }
    // Runs while the next activation waits for the task's window, as the user could act then.
    void duringNextActivation(std::function<void()> action) {
        duringActivation_ = std::move(action);
    }

    std::optional<int> startProgram(const std::string& commandLine) override;
    bool activateTask(int task) override;
    bool sendKeys(const std::string& keys) override;
    void beep() override { ++beeps_; }

  private:
    const platform::Session& session_;
    std::vector<std::string> programs_;
    std::vector<std::string> started_;
    std::string activeProgram_;
    std::vector<std::pair<std::string, std::string>> sentKeys_;
    std::function<void()> duringActivation_;
    int beeps_ = 0;
};

}  // namespace fake
