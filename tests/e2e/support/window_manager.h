#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace e2e {

// A window manager on the session, as users run one: openbox, with a configuration of its own
// that binds no key at all, so that Print stays free for grabbit.
class WindowManager {
  public:
    // The manager that GRABBIT_E2E_WM names ("openbox"), or none when it names none; a suite's
    // registration chooses.
    static std::unique_ptr<WindowManager> fromEnvironment();

    // Starts openbox on the session's display and returns once it owns the screen; throws when
    // it does not come up.
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

  private:
    QTemporaryDir folder_;
    QProcess process_;
};

}  // namespace e2e
