#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace e2e {

// A pixel colour at a place, 0xRRGGBB.
using Pattern = std::function<std::uint32_t(int x, int y)>;

// A connection of the test's own to the session's X server, for what xdotool and xclip do not
// offer: drawing known pictures on the screen, playing the window manager's part, holding a key
// as another program would, and timing clipboard changes. What it made lives until it closes.
// Kept apart from Qt: Xlib's macros clash with Qt's names.
class XTestClient {
  public:
    XTestClient();
    ~XTestClient();
    XTestClient(const XTestClient&) = delete;
    XTestClient& operator=(const XTestClient&) = delete;

    int screenWidth() const;
    int screenHeight() const;
    // The root window shows the pattern wherever no window covers it.
    void paintRoot(const Pattern& pattern);
    // A mapped top-level window at that place showing the pattern (window coordinates).
    unsigned long showWindow(int x, int y, int width, int height, const Pattern& pattern);
    // Names the active window as a window manager does (_NET_ACTIVE_WINDOW); 0 names none.
    void setActiveWindow(unsigned long window);
    // Grabs Print on the root window as another program holding the key would; true on success.
    bool grabPrintKey();
    // True when some key of the keyboard map, as it is now, types the symbol.
    bool keyboardTypes(unsigned long keysym);
    // Presses and releases Print (with Alt held) through XTest, and returns the seconds from the
    // press until the clipboard got a new owner; negative when none came within the timeout.
    double timePrintToClipboard(bool withAlt, double timeoutSeconds);

    // True while a compositing manager runs on the screen.
    bool compositorRunning();
    // True while another client holds the pointer grabbed.
    bool pointerGrabbed();
    // Gives the window the keyboard focus and notes the keys that reach it from now on.
    void watchKeys(unsigned long window);
    // The key presses that reached the watched window since watchKeys or the last call.
    int keysReceived();

  private:
    void* display_;
    std::vector<unsigned long> pixmaps_;
    int fixesEventBase_ = 0;
};

}  // namespace e2e
