/*
 * Starts and stops a private X server and drives the programs on it through command-line tools:
 * xdotool for windows, keys and clicks, xwininfo for places, xclip for the clipboard. Each tool
 * call goes through run, which blocks until the child ends, and the waiting helpers repeat such
 * calls through waitUntil. Window ids stay the decimal strings xdotool prints and become numbers
 * just for client messages. The tools and the Qt connection behind the screenshots find the server
 * through DISPLAY, so that must be set before they are used; the XSession constructor sets it.
 */
#include "tests/e2e/support/x_session.h"

#include "tests/e2e/support/window_manager.h"
#include "tests/e2e/support/x_window_messages.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace e2e {

// The server picks its own display number and reports it through a pipe whose write end the child
// inherits. The constructor returns once that number is read and the window manager, if one is
// named, is up.
XSession::XSession(int width, int height, int depth) {
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    // The defaults give "1280x1024x24". Both strings are built before the fork, so the child
    // allocates nothing before it becomes Xvfb.
    const std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    const std::string fd = std::to_string(fds[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        // A test program that is killed (a timeout) takes its server with it, and with the
        // server every program that was drawing on it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Blocks until the newline or the end of the pipe: "99\n" becomes display ":99". If Xvfb
    // cannot be executed, the child's exit closes the last write end and the number stays empty.
    // That works because this process has just closed its own copy; otherwise the read would never
    // end.
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (pid_ < 0 || number.empty())
        throw std::runtime_error("Xvfb did not start");
    display_ = QStringLiteral(":") + QString::fromStdString(number);
    ::setenv("DISPLAY", display_.toLocal8Bit().constData(), 1);
    // A constructor that throws gets no destructor call, so the server has to be stopped here.
    // DISPLAY is set before this because the manager connects through it.
    try {
        manager_ = WindowManager::fromEnvironment();
    } catch (...) {
        stopServer();
        throw;
    }
}

XSession::~XSession() {
    // The manager goes while its server still runs. Left to the member's own destruction, it would
    // go after stopServer.
    manager_.reset();
    stopServer();
}

// Waiting for the child leaves no zombie behind, and resetting pid_ makes a second call do
// nothing.
void XSession::stopServer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

Output run(const QString& program, const QStringList& arguments, const QByteArray& input,
           std::chrono::milliseconds timeout) {
    QProcess process;
    return run(process, program, arguments, input, timeout);
}

// A program that does not start or finish in time gives the default Output: exit code -1 and no
// text. The timeout counts separately for starting and for finishing.
Output run(QProcess& process, const QString& program, const QStringList& arguments,
           const QByteArray& input, std::chrono::milliseconds timeout) {
    process.start(program, arguments);
    if (!process.waitForStarted(static_cast<int>(timeout.count())))
        return {};
    if (!input.isEmpty())
        process.write(input);
    // Ends the program's input even when there was none, so one that reads to the end, such as
    // xclip -i, can go on.
    process.closeWriteChannel();
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput()};
}

// The condition is tried at once and then with 50 ms pauses. The last try after the deadline
// catches a change during the final pause, and means even a zero timeout checks once.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}

namespace {

// One id comes per line, so "101\n102\n" gives two entries and the empty piece after the last
// newline is dropped. A failed search looks the same as one that found nothing: an empty list.
QStringList searchVisible(const QString& by, const QString& regex) {
    const Output found =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), by, regex});
    return QString::fromUtf8(found.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

QStringList visibleWindows(const QString& nameRegex) {
    return searchVisible(QStringLiteral("--name"), nameRegex);
}

std::optional<QString> waitForWindow(const QString& nameRegex, std::chrono::milliseconds timeout) {
    return waitForNewWindow(nameRegex, {}, timeout);
}

QString waitForGrabbitWindow() {
    const auto main = waitForWindow(kGrabbitTitle);
    // The failure does not end the test, so the caller has to check for the empty id before using
    // it.
    EXPECT_TRUE(main) << "the main window did not come up";
    return main.value_or(QString());
}

namespace {

// Searches again on each poll, removes the ids in `except` and takes the last of the rest: 5, 9,
// 12 without 5 gives 12. After a timeout the result is still unset.
std::optional<QString> waitForNewWindowBy(const QString& by, const QString& regex,
                                          const QStringList& except,
                                          std::chrono::milliseconds timeout) {
    std::optional<QString> found;
    waitUntil(
        [&] {
            QStringList windows = searchVisible(by, regex);
            for (const QString& id : except)
                windows.removeAll(id);
            if (windows.isEmpty())
                return false;
            found = windows.last();
            return true;
        },
        timeout);
    return found;
}

}  // namespace

std::optional<QString> waitForNewWindow(const QString& nameRegex, const QStringList& except,
                                        std::chrono::milliseconds timeout) {
    return waitForNewWindowBy(QStringLiteral("--name"), nameRegex, except, timeout);
}

std::optional<QString> waitForNewWindowOfClass(const QString& classRegex, const QStringList& except,
                                               std::chrono::milliseconds timeout) {
    return waitForNewWindowBy(QStringLiteral("--class"), classRegex, except, timeout);
}

// Gone means either that the id no longer answers or that the window exists but is not shown. The
// pattern "." needs at least one character, so this is for windows with a title.
bool windowGone(const QString& id) {
    return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).exitCode != 0 ||
           !visibleWindows(QStringLiteral(".")).contains(id);
}

QString fullScreenWindow(const QString& classRegex) {
    const QSize screen = guiApplication().primaryScreen()->size();
    for (const QString& id : searchVisible(QStringLiteral("--class"), classRegex)) {
        // Only the size is compared, not the position.
        const Geometry g = geometry(id);
        if (g.width == screen.width() && g.height == screen.height())
            return id;
    }
    return {};
}

// The keys are sent to whatever has the focus, so --sync holds them back until the window has it.
void pressKeys(const QString& window, const QStringList& keys) {
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    pressKeys(keys);
}

void pressKeys(const QStringList& keys) {
    run(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + keys);
}

void typeText(const QString& text) {
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

void clickInWindow(const QString& window, int x, int y) {
    run(QStringLiteral("xdotool"),
        // No --sync: it waits for a motion event that never comes when the pointer is there.
        {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
         QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

void clickInWindow(const QString& window, const QPoint& point) {
    clickInWindow(window, point.x(), point.y());
}

namespace {

// Opens a menu by the action and waits until its popup shows. A menu is a window of its own with
// no name to search by; it is the one that is new.
bool openMenuBy(const std::function<void()>& action) {
    const auto shown = [] { return searchVisible(QStringLiteral("--class"), QStringLiteral(".")); };
    // Has to be taken before the action: a popup already in this list would never count as new.
    const QStringList before = shown();
    action();
    return waitUntil([&] {
        const QStringList now = shown();
        return std::any_of(now.begin(), now.end(),
                           [&](const QString& id) { return !before.contains(id); });
    });
}

}  // namespace

bool openMenu(const QString& window, const QPoint& caption) {
    return openMenuBy([&] { clickInWindow(window, caption); });
}

bool openMenuByKey(const QString& window, const QString& key) {
    return openMenuBy([&] { pressKeys(window, {key}); });
}

// Reads lines such as "Width: 640", split at the first colon. Keys must match exactly, so the
// relative positions are passed over. If xwininfo fails, every field stays 0.
Geometry geometry(const QString& window) {
    // xwininfo, not xdotool: under a window manager that reparents, xdotool adds the frame's
    // offset to the place a second time.
    const Output info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    Geometry g;
    for (const QByteArray& line : info.out.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        const int value = line.mid(colon + 1).trimmed().toInt();
        if (key == "Absolute upper-left X")
            g.x = value;
        if (key == "Absolute upper-left Y")
            g.y = value;
        if (key == "Width")
            g.width = value;
        if (key == "Height")
            g.height = value;
    }
    return g;
}

// Returns once the message is sent; the caller waits for the window to go.
void requestClose(const QString& window) {
    sendDeleteWindow(window.toULong());
}

bool resizeWindow(const QString& window, int width, int height) {
    sendRestoreFromMaximized(window.toULong());
    const QStringList size{QString::number(width), QString::number(height)};
    // A manager that is still restoring the window may refuse the size: asked again until it
    // holds.
    return waitUntil([&] {
        // Looks before asking, so a window that already has the size gets no request, and a
        // request is confirmed by the next poll.
        const Geometry g = geometry(window);
        if (g.width == width && g.height == height)
            return true;
        run(QStringLiteral("xdotool"), QStringList{QStringLiteral("windowsize"), window} + size);
        return false;
    });
}

// The data reaches xclip on its standard input. xclip leaves a process behind that serves the
// selection, so the content outlasts this call.
void setClipboard(const QByteArray& data, const QString& mimeType) {
    run(QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), mimeType,
         QStringLiteral("-i")},
        data);
}

void setClipboardText(const QByteArray& text) {
    setClipboard(text, QStringLiteral("UTF8_STRING"));
}

void setClipboardImage(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    setClipboard(bytes, QStringLiteral("image/png"));
}

// Empty when the clipboard does not offer the type or xclip fails; the two cannot be told apart
// here.
QByteArray clipboard(const QString& mimeType) {
    return run(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                         QStringLiteral("-t"), mimeType, QStringLiteral("-o")})
        .out;
}

// Qt keeps references to argc and argv, so they are static and outlive this call. The application
// is never deleted, and it stays on the display that was set at the first call.
QGuiApplication& guiApplication() {
    // The test process looks at the screen through Qt, on the session's display.
    static int argc = 1;
    static char name[] = "e2e";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        new QGuiApplication(argc, argv);
    }
    return *qGuiApp;
}

QImage screenshot() {
    return guiApplication().primaryScreen()->grabWindow(0).toImage();
}

// The first comparison follows the first look at once, so a change that has yet to begin is not
// waited for. If the screen never settles, the latest look is returned after the timeout.
QImage steadyScreen() {
    QImage last = screenshot();
    waitUntil([&] {
        QImage now = screenshot();
        const bool same = now == last;
        last = std::move(now);
        return same;
    });
    return last;
}

}  // namespace e2e
