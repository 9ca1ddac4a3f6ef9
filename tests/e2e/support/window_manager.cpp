/*
 * Runs openbox as a child process for as long as the object lives. The factory reads an
 * environment variable and yields nothing, an error or a started manager. The constructor writes
 * the configuration into a temporary folder, starts the process on it, and then polls until the
 * manager owns the screen, so a caller can open windows as soon as it returns. The child inherits
 * this process's environment, so DISPLAY must already point at a running X server.
 */
#include "tests/e2e/support/window_manager.h"

#include <QFile>
#include <QProcessEnvironment>
#include <stdexcept>

#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_window_manager_check.h"

namespace e2e {

namespace {

// Openbox's usual mouse bindings, so that a click focuses and raises a window and the frame's
// buttons work; no keyboard section, so no key is bound. No animation of minimising: a restored
// window slides back to its place for a while, and a click meanwhile misses what it aims at.
constexpr char kConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <theme><animateIconify>no</animateIconify></theme>
  <mouse>
    <context name="Frame">
      <mousebind button="A-Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="A-Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
      <mousebind button="Left" action="DoubleClick"><action name="ToggleMaximize"/></mousebind>
    </context>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Middle" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Right" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
    <context name="Iconify">
      <mousebind button="Left" action="Click"><action name="Iconify"/></mousebind>
    </context>
    <context name="Maximize">
      <mousebind button="Left" action="Click"><action name="ToggleMaximize"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)";

}  // namespace

// An unset variable and an empty one both read as an empty string and give a null pointer. An
// unknown name throws, so that a misspelt registration fails instead of running its tests without
// a manager.
std::unique_ptr<WindowManager> WindowManager::fromEnvironment() {
    const QString name =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("GRABBIT_E2E_WM"));
    if (name.isEmpty())
        return nullptr;
    if (name != QStringLiteral("openbox"))
        throw std::runtime_error("GRABBIT_E2E_WM names no window manager the suites know");
    return std::make_unique<WindowManager>();
}

WindowManager::WindowManager() {
    if (!folder_.isValid())
        throw std::runtime_error("no temporary folder for the window manager");
    const QString config = folder_.filePath(QStringLiteral("rc.xml"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(kConfig) < 0)
        throw std::runtime_error("the window manager's configuration cannot be written");
    // Closing flushes what QFile still buffers; openbox, started below, could otherwise read an
    // incomplete file.
    file.close();
    // Its own folders, so that nothing of the user's openbox set-up comes in.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder_.path());
    process_.setProcessEnvironment(env);
    // Openbox's messages go straight to the test program's own error output, where they appear
    // beside the test log.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("openbox"),
                   {QStringLiteral("--config-file"), config, QStringLiteral("--sm-disable")});
    if (!process_.waitForStarted(20000))
        throw std::runtime_error("openbox did not start (scripts/install-deps installs it)");
    // A started process has not yet claimed the screen, hence this second wait. If it fails, the
    // destructor does not run, but destroying `process_` kills the child.
    if (!waitUntil(windowManagerOwnsScreen))
        throw std::runtime_error("openbox did not take the screen");
}

// Waiting for the end matters: the temporary folder is removed after this body, when openbox
// should no longer be using it. A manager that ignores the polite request for 20 seconds is
// killed.
WindowManager::~WindowManager() {
    process_.terminate();
    if (!process_.waitForFinished(20000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

}  // namespace e2e
