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
    // The arguments given after each command line started.
    const std::vector<std::vector<std::string>>& startedArguments() const { return arguments_; }
    // The command line of the program last activated.
    const std::string& activeProgram() const { return activeProgram_; }
    // The keys sent, each with the command line of the program that was active then.
    const std::vector<std::pair<std::string, std::string>>& sentKeys() const { return sentKeys_; }
    // The texts typed literally, each with the command line of the program that was active.
    const std::vector<std::pair<std::string, std::string>>& typedTexts() const { return typed_; }
    int beeps() const { return beeps_; }
    // Runs as each input is sent, keys (literal false) or a typed text, with what it was: the
    // test looks at the clipboard or the clock at the moment of a paste.
    void whenInputSent(std::function<void(const std::string& input, bool literal)> listener) {
        inputListener_ = std::move(listener);
    }
    // Runs while the next activation waits for the task's window, as the user could act then.
    void duringNextActivation(std::function<void()> action) {
        duringActivation_ = std::move(action);
    }

    // The window a task shows: the first dialog the test announced, else its main window.
    void showDialogsFirst(int count) { dialogsFirst_ = count; }
    static unsigned long windowOf(int task) { return 100 + static_cast<unsigned long>(task); }
    static constexpr unsigned long kDialog = 99;

    using platform::Processes::startProgram;
    std::optional<int> startProgram(const std::string& commandLine,
                                    const std::vector<std::string>& arguments) override;
    std::optional<platform::ProgramWindow> activateTask(int task) override;
    bool sendKeys(const std::string& keys) override;
    bool typeText(const std::string& text) override;
    // By default the focus is on the window activated last, and on a dialog from a key that
    // opens a menu's command ("%fo") until Enter or Esc closes it, as in a word processor.
    std::optional<unsigned long> focusedWindow() override;
    void focusBy(std::function<unsigned long()> focus) { focus_ = std::move(focus); }
    void beep() override { ++beeps_; }

  private:
    const platform::Session& session_;
    std::vector<std::string> programs_;
    std::vector<std::string> started_;
    std::vector<std::vector<std::string>> arguments_;
    unsigned long activeWindow_ = 0;
    bool menuDialog_ = false;
    int dialogsFirst_ = 0;
    std::string activeProgram_;
    std::vector<std::pair<std::string, std::string>> sentKeys_;
    std::vector<std::pair<std::string, std::string>> typed_;
    std::function<void()> duringActivation_;
    std::function<void(const std::string&, bool)> inputListener_;
    std::function<unsigned long()> focus_;
    int beeps_ = 0;
};

}  // namespace fake
