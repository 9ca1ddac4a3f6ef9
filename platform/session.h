#pragma once

#include <string>

namespace platform {

// The running program itself.
class Session {
  public:
    virtual ~Session() = default;

    virtual std::string executableFolder() = 0;
    // True when another instance of this program (of this user) runs already.
    virtual bool previousInstance(const std::string& programName) = 0;
    // Ends the process at once; nothing more of the program runs, no closing step.
    [[noreturn]] virtual void endProgram() = 0;
    // The program has closed its main window and ends once the running handlers return. From
    // now on waits, boxes and dialogs return at once, and ending() is true.
    virtual void quit() = 0;
    virtual bool ending() const = 0;
};

}  // namespace platform
