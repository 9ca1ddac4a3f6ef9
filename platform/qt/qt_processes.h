/*
 * Starts other programs, brings their windows forward and types keys into them. startProgram
 * records the windows open beforehand, and activateTask uses that record to look for the task's
 * own window.
 */
#pragma once

#include <map>
#include <vector>

#include "platform/processes.h"
#include "platform/session.h"
#include "platform/x11/key_sender.h"
#include "platform/x11/x11_windows.h"

namespace qtdesk {

class QtProcesses : public platform::Processes {
  public:
    explicit QtProcesses(const platform::Session& session) : session_(session) {}

    using platform::Processes::startProgram;
    std::optional<int> startProgram(const std::string& commandLine,
                                    const std::vector<std::string>& arguments) override;
    // Uses up the task's record: a second call for the same task compares against an empty list.
    // Gives nothing once the session is ending.
    std::optional<platform::ProgramWindow> activateTask(int task) override;
    bool sendKeys(const std::string& keys) override;
    bool typeText(const std::string& text) override;
    std::optional<unsigned long> focusedWindow() override;
    void beep() override;

  private:
    const platform::Session& session_;
    KeySender keys_;
    X11Session windows_;
    // The top-level windows there were before each task started, until it is activated.
    std::map<int, std::vector<X11Session::TopLevel>> windowsBefore_;
};

}  // namespace qtdesk
