/*
 * Starts an X server as a child process, reads the display number it reports through a pipe and
 * points DISPLAY at it, so that programs started afterwards connect there.
 */
#include "tests/e2e/output/xvfb_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace e2e {

XvfbServer::XvfbServer() {
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    // Xvfb writes the display number once it accepts clients.
    while (::poll(&wait, 1, 10000) > 0) {
        char c = 0;
        // A closed pipe ends the loop too: when Xvfb cannot be executed the child exits, read
        // returns 0 and number stays empty.
        if (::read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty())
        return;
    display_ = ":" + number;
    ::setenv("DISPLAY", display_.c_str(), 1);
}

XvfbServer::~XvfbServer() {
    // pid_ is -1 when the pipe or the fork failed, and kill would take -1 as every process it may
    // signal.
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

}  // namespace e2e
