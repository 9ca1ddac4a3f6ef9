#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <cstdlib>
#include <map>
#include <memory>

namespace qtdesk {

// xcb hands out replies and events that the caller frees.
struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, XcbFree>;

// A connection of our own to the X server, apart from Qt's, with an unmapped window that hears
// of changes of its properties: the clipboard's owner and reader work on such a pair.
class XConnection {
  public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool ok() const { return window_ != 0; }
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t window() const { return window_; }
    // The atom of that name, asked of the server once.
    xcb_atom_t atom(const QByteArray& name);

  private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    std::map<QByteArray, xcb_atom_t> atoms_;
};

}  // namespace qtdesk
