/*
 * Plays the other programs by keeping records: a start yields a task number, activating that task
 * makes its program the active one, and keys and texts are then logged under that program. The
 * focus reported follows the window activated last and the menu keys sent since.
 */
#include "tests/support/fake_processes.h"

#include <algorithm>

#include "common/key_notation.h"

namespace fake {

std::optional<int> FakeProcesses::startProgram(const std::string& commandLine,
                                               const std::vector<std::string>& arguments) {
    started_.push_back(commandLine);
    arguments_.push_back(arguments);
    if (std::find(programs_.begin(), programs_.end(), commandLine) == programs_.end())
        return std::nullopt;
    // The task number counts failed starts too: after one failure, the next program gets 2, which
    // activateTask turns back into index 1.
    return static_cast<int>(started_.size());
}

std::optional<platform::ProgramWindow> FakeProcesses::activateTask(int task) {
    // Emptied before it runs, so the action can set the next one; it runs ahead of the check below
    // because it may end the session.
    if (auto action = std::exchange(duringActivation_, nullptr))
        action();
    if (session_.ending() || task < 1 || task > static_cast<int>(started_.size()))
        return std::nullopt;
    activeProgram_ = started_[static_cast<std::size_t>(task - 1)];
    menuDialog_ = false;
    if (dialogsFirst_ > 0) {
        --dialogsFirst_;
        activeWindow_ = kDialog;
        return platform::ProgramWindow{kDialog, true};
    }
    activeWindow_ = windowOf(task);
    return platform::ProgramWindow{activeWindow_, false};
}

std::optional<unsigned long> FakeProcesses::focusedWindow() {
    if (focus_)
        return focus_();
    return menuDialog_ ? kDialog : activeWindow_;
}

bool FakeProcesses::sendKeys(const std::string& keys) {
    sentKeys_.emplace_back(activeProgram_, keys);
    if (keys.starts_with('%'))
        menuDialog_ = true;
    else if (keys == "{ENTER}" || keys == "{ESC}")
        menuDialog_ = false;
    if (inputListener_)
        inputListener_(keys, false);
    return common::parseKeyNotation(keys).has_value();
}

bool FakeProcesses::typeText(const std::string& text) {
    typed_.emplace_back(activeProgram_, text);
    if (inputListener_)
        inputListener_(text, true);
    return true;
}

}  // namespace fake
