#pragma once

#include "platform/processes.h"
#include "platform/session.h"
#include "platform/x11/key_sender.h"

namespace qtdesk {

class QtProcesses : public platform::Processes {
  public:
    explicit QtProcesses(const platform::Session& session) : session_(session) {}

    std::optional<int> startProgram(const std::string& commandLine) override;
    bool activateTask(int task) override;
    bool sendKeys(const std::string& keys) override;
    bool typeText(const std::string& text) override;
    std::optional<unsigned long> focusedWindow() override;
    void beep() override;

  private:
    const platform::Session& session_;
    KeySender keys_;
};

}  // namespace qtdesk
