#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <chrono>
#include <map>
#include <memory>

#include "tests/e2e/support/x_session.h"

namespace e2e {

// A Wayland compositor of its own for one test program, with XWayland: sway on its headless back
// end (or weston, headless), a D-Bus session for the desktop portal, all run as an unprivileged
// user (sway refuses root: a test run by root runs them as nobody) in a private runtime folder,
// and ended with everything they started when the session goes. The programs a test starts,
// and the helpers that play other programs (wl-copy, grim), run as that user there too.
class WaylandSession {
  public:
    enum class Compositor { Sway, Weston };

    explicit WaylandSession(Compositor compositor = Compositor::Sway, QSize screen = {1024, 768});
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // The compositor and XWayland came up.
    bool ok() const { return !xDisplay_.isEmpty(); }
    const QString& xDisplay() const { return xDisplay_; }
    QSize screen() const { return screen_; }

    // Starts the D-Bus session, where the desktop portal's services start when asked, and
    // PipeWire, which its wlroots back end needs; true when both run.
    bool startBus();

    // Runs a helper to its end as the session's user, on the session; with a program folder
    // named, in that folder's runtime folder, where its programs find each other.
    Output run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
               std::chrono::milliseconds timeout = 20s, const QString& folder = {});
    // Starts a program of a program folder as the session's user, with a runtime folder of the
    // folder's own; the folder is handed to the user first.
    std::unique_ptr<QProcess> start(
        const QString& executable, const QString& folder, const QStringList& arguments = {},
        QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels);
    // Gives the user the folder and everything in it.
    void handOver(const QString& path) const;
    // A command to sway through its IPC socket (swaymsg); true when sway took it.
    bool sway(const QString& command);

  private:
    QProcessEnvironment environment(const QString& runtime) const;
    // The runtime folder of a program folder, made at its first use.
    QString runtimeFor(const QString& folder);
    QStringList asUser(const QString& program, const QStringList& arguments) const;
    void stop();

    QString base_;
    QString runtime_;
    QString wayland_;
    QString xDisplay_;
    QString bus_;
    QSize screen_;
    bool dropToNobody_ = false;
    std::map<QString, QString> runtimes_;
    std::unique_ptr<QProcess> compositor_;
    std::unique_ptr<QProcess> busDaemon_;
    std::unique_ptr<QProcess> pipeWire_;
};

// QImage of a PNG or BMP in bytes; null when they hold none.
QImage imageFrom(const QByteArray& bytes);

}  // namespace e2e
