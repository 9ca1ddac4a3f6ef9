#pragma once

#include <functional>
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
    // The platform shuts the program down (a termination signal, the end of the desktop
    // session): from then on no box waits for an answer, and the handler runs once, on the event
    // thread, in place of a user's close. A program that sets none just ends.
    virtual void setShutdownHandler(std::function<void()> handler) = 0;
};

}  // namespace platform
