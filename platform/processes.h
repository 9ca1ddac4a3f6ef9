#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The window a started program showed.
struct ProgramWindow {
    unsigned long id = 0;
    // A dialog rather than a main window: a program that has something to ask first (a
    // document recovery, a tip) shows one before or over its main window.
    bool dialog = false;
};

// Other programs: starting them, bringing their window to the front, typing into them.
class Processes {
  public:
    virtual ~Processes() = default;

    // A started program shows its window normally without taking the focus. The command line
    // is split as a path file's is; `arguments` follow it as they are, one argument each. The
    // task id, or nothing when the program cannot be started. No shell is involved.
    virtual std::optional<int> startProgram(const std::string& commandLine,
                                            const std::vector<std::string>& arguments) = 0;
    std::optional<int> startProgram(const std::string& commandLine) {
        return startProgram(commandLine, {});
    }
    // Waits a bounded time, keeping events flowing, for the window the task shows, activates it
    // and waits for the focus to arrive there or at a window that came with it. That window is
    // the task's own or a process's it started, or else any top-level window that appeared
    // since the start: a launcher may hand the request to a running instance and end at once.
    // A main window is preferred; a dialog is the answer only when no main window came in the
    // time. Nothing when no window came, the focus went nowhere, or the program is ending.
    virtual std::optional<ProgramWindow> activateTask(int task) = 0;
    // Types key notation ("^v", "%fo") into the active window. Returns once the window system
    // has taken the keys; the other program may still be processing them.
    virtual bool sendKeys(const std::string& keys) = 0;
    // Types the text (UTF-8) into the active window literally: every character as itself, "+"
    // and "{" too, including characters that are not on the keyboard. False, with nothing
    // typed, when a character cannot be typed at all.
    virtual bool typeText(const std::string& text) = 0;
    // The top-level window that has the keyboard focus (the focus may be inside it), as an id
    // to compare with a ProgramWindow's: a dialog that another program opened has taken it
    // when the answer changes. Nothing where the window system does not tell.
    virtual std::optional<unsigned long> focusedWindow() = 0;
    virtual void beep() = 0;
};

}  // namespace platform
