/*
 * Runs no real program: it notes what is started, and files keys and typed text under the command
 * line activated last.
 */
#include "tests/support/fake_processes.h"

#include <algorithm>

#include "common/key_notation.h"

namespace fake {

std::optional<int> FakeProcesses::startProgram(const std::string& commandLine) {
    started_.push_back(commandLine);
    if (std::find(programs_.begin(), programs_.end(), commandLine) == programs_.end())
        return std::nullopt;
    // Failed attempts count too, so the number minus one is the place in started_.
    return static_cast<int>(started_.size());
}

bool FakeProcesses::activateTask(int task) {
    // The action is taken out before it runs, so it runs once even if it activates a task itself.
    // It may end the session, hence the check after it.
    if (auto action = std::exchange(duringActivation_, nullptr))
        action();
    if (session_.ending() || task < 1 || task > static_cast<int>(started_.size()))
        return false;
    activeProgram_ = started_[static_cast<std::size_t>(task - 1)];
    return true;
}

bool FakeProcesses::sendKeys(const std::string& keys) {
    sentKeys_.emplace_back(activeProgram_, keys);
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
