/*
 * Runs a compositor with XWayland and no real screen inside a temporary folder, and runs other
 * programs as its clients. The constructor prepares the folder, starts sway or weston and waits
 * until both the Wayland socket and the X display are known. run and start then build each
 * program's environment from what has been found so far, so what a program can reach depends on
 * when it is started. Under root, commands pass through asUser and files through handOver, so both
 * belong to one unprivileged user. stop ends the session's own processes before it deletes the
 * folder.
 */
#include "tests/e2e/wayland/wayland_session.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

namespace e2e {

namespace {

// The unprivileged user a root test runs the session as.
const QString kNobody = QStringLiteral("65534");

// A file that cannot be opened reads as empty, which lets the constructor poll for files that do
// not exist yet. Trimming drops the newline that echo adds.
QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the compositor's configuration");
    file.write(content);
}

}  // namespace

// The format is detected from the bytes. Bytes that are no picture give a null image, and
// converting the rest to RGB32 lets pictures from different sources be compared with ==.
QImage imageFrom(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).read().convertToFormat(QImage::Format_RGB32);
}

// Failing to prepare the folder or launch the program throws. A compositor that starts but never
// becomes usable does not: the object exists with an empty xDisplay_.
WaylandSession::WaylandSession(Compositor compositor, QSize screen)
    : screen_(screen), dropToNobody_(::geteuid() == 0) {
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/grabbit-wayland-XXXXXX"));
    if (!base.isValid())
        throw std::runtime_error("no temporary folder");
    // The local QTemporaryDir would delete the folder when the constructor returns; from here on
    // stop() deletes it.
    base.setAutoRemove(false);
    base_ = base.path();
    // Others may enter and read the base folder (0755), while the runtime folder below stays with
    // its owner alone (0700), as XDG_RUNTIME_DIR requires.
    QFile::setPermissions(base_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                     QFile::ExeGroup);
    runtime_ = base_ + QStringLiteral("/run");
    QDir().mkpath(runtime_);
    QDir().mkpath(base_ + QStringLiteral("/home"));
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString size =
        QString::number(screen.width()) + QLatin1Char('x') + QString::number(screen.height());
    QProcessEnvironment environment = this->environment(runtime_);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QString program;
    QStringList arguments;
    const QString log = base_ + QStringLiteral("/compositor.log");
    if (compositor == Compositor::Sway) {
        // XWayland at once, and its display written down once sway knows it.
        const QString config = base_ + QStringLiteral("/sway.conf");
        // A screen of 800 by 600 gives "mode 800x600". The display name goes to display.new and is
        // then renamed, so the polling below can never read a half-written file.
        writeFile(config,
                  "xwayland force\n"
                  "output HEADLESS-1 mode " +
                      size.toUtf8() +
                      "\n"
                      "focus_follows_mouse no\n"
                      "exec sh -c 'echo \"$DISPLAY\" > " +
                      base_.toUtf8() + "/display.new && mv " + base_.toUtf8() + "/display.new " +
                      base_.toUtf8() + "/display'\n");
        // No graphics card, monitor or input device is needed: the output is headless, sway may
        // start without input devices, and pixman draws in software.
        environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        program = QStringLiteral("sway");
        arguments = {QStringLiteral("-c"), config};
    } else {
        program = QStringLiteral("weston");
        // The socket name must begin with "wayland-" for the search below to find it, and the log
        // is where XWayland's display number is read from.
        arguments = {QStringLiteral("--backend=headless-backend.so"),
                     QStringLiteral("--xwayland"),
                     QStringLiteral("--width=") + QString::number(screen.width()),
                     QStringLiteral("--height=") + QString::number(screen.height()),
                     QStringLiteral("--socket=wayland-grabbit"),
                     QStringLiteral("--log=") + log};
    }
    // Comes after the last file is written and before the launch: under root, the compositor runs
    // as another user and must be able to create its sockets in here.
    handOver(base_);
    compositor_ = std::make_unique<QProcess>();
    compositor_->setProcessEnvironment(environment);
    // Runs in the child before the program is loaded: the kernel sends SIGTERM to the compositor
    // when the test program dies, even if no destructor runs.
    compositor_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    compositor_->setStandardOutputFile(log + QStringLiteral(".out"));
    compositor_->setStandardErrorFile(log + QStringLiteral(".err"));
    const QStringList command = asUser(program, arguments);
    compositor_->start(command.front(), command.mid(1));
    // A constructor that throws gets no destructor call, so the folder has to be cleaned up here.
    if (!compositor_->waitForStarted()) {
        stop();
        throw std::runtime_error("the compositor did not start");
    }
    // Its socket, and XWayland's display.
    const bool up = waitUntil([&] {
        // A dead compositor ends the wait at once instead of using up the timeout, so the state is
        // checked again after the wait.
        if (compositor_->state() != QProcess::Running)
            return true;
        if (wayland_.isEmpty()) {
            // QDir counts sockets as system files, so without QDir::System they would not be
            // listed. The lock file beside the socket, such as wayland-1.lock, matches the pattern
            // too and is skipped.
            const QStringList sockets = QDir(runtime_).entryList(
                {QStringLiteral("wayland-*")}, QDir::System | QDir::Files | QDir::Hidden);
            for (const QString& name : sockets) {
                if (!name.endsWith(QStringLiteral(".lock")))
                    wayland_ = runtime_ + QLatin1Char('/') + name;
            }
        }
        if (compositor == Compositor::Sway) {
            xDisplay_ = readFile(base_ + QStringLiteral("/display"));
        } else {
            const QRegularExpressionMatch found =
                QRegularExpression(QStringLiteral("xserver listening on display (:[0-9]+)"))
                    .match(readFile(log));
            if (found.hasMatch())
                xDisplay_ = found.captured(1);
        }
        // The name can be known before the server's socket exists. Display ":1" means waiting for
        // /tmp/.X11-unix/X1.
        return !wayland_.isEmpty() && !xDisplay_.isEmpty() &&
               QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + xDisplay_.mid(1));
    });
    if (!up || compositor_->state() != QProcess::Running) {
        xDisplay_.clear();
        return;
    }
    // The test's own X helpers (xdotool) look at XWayland, which lets in only its own user
    // unless told otherwise.
    ::setenv("DISPLAY", xDisplay_.toLocal8Bit().constData(), 1);
    // run drops to the user who owns XWayland, and that user can let root in.
    if (dropToNobody_)
        run(QStringLiteral("xhost"), {QStringLiteral("+si:localuser:root")});
}

WaylandSession::~WaylandSession() {
    stop();
}

// The bus and PipeWire go before the compositor they were started for. Each gets five seconds to
// end politely, then is killed; those never started are skipped.
void WaylandSession::stop() {
    for (std::unique_ptr<QProcess>* process : {&pipeWire_, &busDaemon_, &compositor_}) {
        if (!*process)
            continue;
        (*process)->terminate();
        if (!(*process)->waitForFinished(5000)) {
            (*process)->kill();
            (*process)->waitForFinished();
        }
        process->reset();
    }
    // An empty path would mean the current directory to QDir, and that would be deleted instead.
    if (!base_.isEmpty())
        QDir(base_).removeRecursively();
}

// Built from nothing rather than copied, so the display and bus of the desktop running the tests
// do not leak in. base_ must be set first, since HOME lies in it.
QProcessEnvironment WaylandSession::environment(const QString& runtime) const {
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment environment;
    for (const QString& kept : {QStringLiteral("PATH"), QStringLiteral("LANG"),
                                QStringLiteral("LC_ALL"), QStringLiteral("UBSAN_OPTIONS")}) {
        if (system.contains(kept))
            environment.insert(kept, system.value(kept));
    }
    environment.insert(QStringLiteral("HOME"), base_ + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
    // Qt programs run as X11 clients through XWayland, which lets xdotool find and click their
    // windows.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Qt and the system libraries keep caches for the life of the process; only the unit tests
    // hunt leaks.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    // This is a full path, so it still works for programs whose runtime folder is not the
    // compositor's.
    if (!wayland_.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland_);
    if (!xDisplay_.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), xDisplay_);
    if (!bus_.isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + bus_);
    return environment;
}

// Returns the program followed by its arguments; callers split it with front() and mid(1). Under
// root, "sway -c file" becomes "setpriv --reuid=65534 ... -- sway -c file", where "--" keeps
// setpriv from reading the program's own options.
QStringList WaylandSession::asUser(const QString& program, const QStringList& arguments) const {
    if (!dropToNobody_)
        return QStringList{program} + arguments;
    // A test program that is killed (a timeout) takes the session with it.
    return QStringList{QStringLiteral("setpriv"),
                       QStringLiteral("--reuid=") + kNobody,
                       QStringLiteral("--regid=") + kNobody,
                       QStringLiteral("--clear-groups"),
                       QStringLiteral("--pdeathsig=TERM"),
                       QStringLiteral("--")} +
           QStringList{program} + arguments;
}

// Does nothing unless the tests run as root. It calls the free e2e::run because the member run
// would drop to the unprivileged user, who may not give files away.
void WaylandSession::handOver(const QString& path) const {
    if (dropToNobody_)
        e2e::run(QStringLiteral("chown"),
                 {QStringLiteral("-R"), kNobody + QLatin1Char(':') + kNobody, path});
}

// bus_ is set before the environments are built, so PipeWire and the services the bus starts get
// its address. On false, whatever did start is left for stop().
bool WaylandSession::startBus() {
    bus_ = base_ + QStringLiteral("/bus");
    busDaemon_ = std::make_unique<QProcess>();
    // Services the bus starts (the portal and its back end) inherit this environment.
    busDaemon_->setProcessEnvironment(environment(runtime_));
    busDaemon_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    busDaemon_->setStandardErrorFile(base_ + QStringLiteral("/bus.log"));
    const QStringList command =
        asUser(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--nopidfile"), QStringLiteral("--address=unix:path=") + bus_});
    busDaemon_->start(command.front(), command.mid(1));
    if (!busDaemon_->waitForStarted() || !waitUntil([&] { return QFile::exists(bus_); }, 10s))
        return false;
    // The portal's wlroots back end gives up without PipeWire.
    pipeWire_ = std::make_unique<QProcess>();
    pipeWire_->setProcessEnvironment(environment(runtime_));
    pipeWire_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    pipeWire_->setStandardErrorFile(base_ + QStringLiteral("/pipewire.log"));
    const QStringList pipeWire = asUser(QStringLiteral("pipewire"), {});
    pipeWire_->start(pipeWire.front(), pipeWire.mid(1));
    return pipeWire_->waitForStarted() &&
           waitUntil([&] { return QFile::exists(runtime_ + QStringLiteral("/pipewire-0")); }, 10s);
}

// Given the folder a program was started in, this shares that program's runtime folder; without
// one it uses the compositor's, where PipeWire's socket is. The folder is not handed over here.
Output WaylandSession::run(const QString& program, const QStringList& arguments,
                           const QByteArray& input, std::chrono::milliseconds timeout,
                           const QString& folder) {
    QProcess process;
    process.setProcessEnvironment(environment(folder.isEmpty() ? runtime_ : runtimeFor(folder)));
    const QStringList command = asUser(program, arguments);
    return e2e::run(process, command.front(), command.mid(1), input, timeout);
}

// The caller owns the process and ends it; stop() does not know of it. Files put into the folder
// beforehand are handed over with it.
std::unique_ptr<QProcess> WaylandSession::start(const QString& executable, const QString& folder,
                                                const QStringList& arguments,
                                                QProcess::ProcessChannelMode channels) {
    handOver(folder);
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment(runtimeFor(folder)));
    process->setWorkingDirectory(folder);
    process->setProcessChannelMode(channels);
    const QStringList command = asUser(executable, arguments);
    process->start(command.front(), command.mid(1));
    process->waitForStarted();
    return process;
}

// One runtime folder for each program folder, made on first use, so separate tests' programs do
// not share sockets. The lookup inserts the entry before size() is read, so the first folder gets
// run-1 and the second run-2.
QString WaylandSession::runtimeFor(const QString& folder) {
    QString& runtime = runtimes_[folder];
    if (runtime.isEmpty()) {
        runtime = base_ + QStringLiteral("/run-") + QString::number(runtimes_.size());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        handOver(runtime);
    }
    return runtime;
}

// False under weston, which has no such socket, and also when sway refuses the command, for
// instance because no window matches yet; tests can therefore poll it. The socket is passed by
// path because the environment does not name it.
bool WaylandSession::sway(const QString& command) {
    const QStringList sockets =
        QDir(runtime_).entryList({QStringLiteral("sway-ipc.*")}, QDir::System | QDir::Files);
    if (sockets.isEmpty())
        return false;
    return run(QStringLiteral("swaymsg"),
               {QStringLiteral("-s"), runtime_ + QLatin1Char('/') + sockets.front(), command})
               .exitCode == 0;
}

}  // namespace e2e
