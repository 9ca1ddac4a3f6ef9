#pragma once

#include <string>

namespace e2e {

// An Xvfb of the test's own on a display it picks itself; stopped with the object.
class XvfbServer {
  public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return !display_.empty(); }
    // ":N", also put into DISPLAY.
    const std::string& display() const { return display_; }

  private:
    int pid_ = -1;
    std::string display_;
};

}  // namespace e2e
