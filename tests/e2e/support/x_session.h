#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace e2e {

using namespace std::chrono_literals;

class WindowManager;

// A private X server for one test program: Xvfb on a free display, chosen by the server itself
// (-displayfd). DISPLAY points at it for this process and every program it starts. The window
// manager that the environment names (see WindowManager) runs on it before anything else.
class XSession {
  public:
    explicit XSession(int width = 1280, int height = 1024, int depth = 24);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const QString& display() const { return display_; }

  private:
    void stopServer();

    int pid_ = -1;
    QString display_;
    std::unique_ptr<WindowManager> manager_;
};

// The result of a helper command.
struct Output {
    int exitCode = -1;
    QByteArray out;
};

// Runs a command to its end (bounded by the timeout) and returns what it printed.
Output run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
           std::chrono::milliseconds timeout = 20s);
// The same with a process the caller has set up (its environment, its folder).
Output run(QProcess& process, const QString& program, const QStringList& arguments,
           const QByteArray& input, std::chrono::milliseconds timeout);

// Polls until the condition holds or the timeout passes; true when it held.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s);

// Windows, found with xdotool.
QStringList visibleWindows(const QString& nameRegex);
std::optional<QString> waitForWindow(const QString& nameRegex,
                                     std::chrono::milliseconds timeout = 20s);
// The titles of the programs' main windows and of their message boxes, as search patterns.
inline const QString kGrabbitTitle = QStringLiteral("^GRABBIT W95 and NT$");
inline const QString kLumoraTitle = QStringLiteral("^LUMORA W95 and NT$");
// Waits for grabbit's main window, just started: its id, or an empty string, with a failure of
// the test, when it did not come up.
QString waitForGrabbitWindow();
// The newest visible window of that name that is not in `except` (modal boxes come after the
// window they belong to).
std::optional<QString> waitForNewWindow(const QString& nameRegex, const QStringList& except,
                                        std::chrono::milliseconds timeout = 20s);
// The same for any window of the program's class (WM_CLASS), named or not: a dialog without a
// title has no name to search by.
std::optional<QString> waitForNewWindowOfClass(const QString& classRegex, const QStringList& except,
                                               std::chrono::milliseconds timeout = 20s);
bool windowGone(const QString& id);
// A shown window of that class that covers the whole screen (one without a caption has no name to
// search by); empty when there is none.
QString fullScreenWindow(const QString& classRegex);
// Gives the window the keyboard focus and types the keys there (xdotool key names).
void pressKeys(const QString& window, const QStringList& keys);
// Types the keys where the keyboard is now, in an open menu for example.
void pressKeys(const QStringList& keys);
// Types the text, character by character, where the keyboard is now.
void typeText(const QString& text);
// Clicks with the left button at a point relative to the window's top-left corner.
void clickInWindow(const QString& window, int x, int y);
void clickInWindow(const QString& window, const QPoint& point);
// Clicks a menu's caption in the window's menu bar and waits until the menu shows; true when it
// did. Keys pressed next go to the menu.
bool openMenu(const QString& window, const QPoint& caption);
// The same by the menu's access key ("alt+h").
bool openMenuByKey(const QString& window, const QString& key);
// The window's place on the screen and its size, in pixels.
struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
Geometry geometry(const QString& window);
// Asks the window to close, as a window manager's close box does (WM_DELETE_WINDOW).
void requestClose(const QString& window);
// Gives the window the size, as a user does: under a window manager, a maximised window is first
// taken back to its normal size. True once the window has that size.
bool resizeWindow(const QString& window, int width, int height);

// The clipboard through xclip, as another program sets and reads it.
void setClipboardText(const QByteArray& text);
// A picture as a paint program offers it: PNG.
void setClipboardImage(const QImage& image);
void setClipboard(const QByteArray& data, const QString& mimeType);
QByteArray clipboard(const QString& mimeType = QStringLiteral("UTF8_STRING"));

// The test process's own connection to the session through Qt, made at the first use.
QGuiApplication& guiApplication();

// The whole screen as it is now.
QImage screenshot();
// The whole screen once it has stopped changing: two looks in a row find the same pixels.
QImage steadyScreen();

}  // namespace e2e
