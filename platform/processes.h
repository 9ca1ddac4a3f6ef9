#pragma once

#include <optional>
#include <string>

namespace platform {

// Other programs: starting them, bringing their window to the front, typing into them.
class Processes {
  public:
    virtual ~Processes() = default;

    // A started program shows its window normally without taking the focus. The task id, or
    // nothing when the program cannot be started. No shell is involved.
    virtual std::optional<int> startProgram(const std::string& commandLine) = 0;
    // Waits a bounded time, keeping events flowing, for the task's window and activates it.
    // False when no window came, the task ended, or the program is ending meanwhile.
    virtual bool activateTask(int task) = 0;
    // Types key notation ("^v", "%fo") into the active window. Returns once the window system
    // has taken the keys; the other program may still be processing them.
    virtual bool sendKeys(const std::string& keys) = 0;
    // Types the text (UTF-8) into the active window literally: every character as itself, "+"
    // and "{" too, including characters that are not on the keyboard. False, with nothing
    // typed, when a character cannot be typed at all.
    virtual bool typeText(const std::string& text) = 0;
    // The window that has the keyboard focus, as an id to compare with later answers: a dialog
    // that another program opened has taken it when the answer changes. Nothing where the window
    // system does not tell.
    virtual std::optional<unsigned long> focusedWindow() = 0;
    virtual void beep() = 0;
};

}  // namespace platform
