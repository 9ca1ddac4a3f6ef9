#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <functional>

#include "platform/x11/x_connection.h"

namespace qtdesk {

// Reads another program's CLIPBOARD selection on a connection and a window of its own, so that
// nothing a slow or mute owner does reaches Qt's connection. Every wait ends at the caller's
// deadline and runs Qt's event loop meanwhile: the windows keep painting and answering, and a
// handler may run inside a read. One reader serves one read; a late answer to it finds the
// window gone.
class XSelectionReader {
  public:
    XSelectionReader();

    enum class Outcome { Data, Refused, TimedOut };
    struct Reply {
        Outcome outcome = Outcome::TimedOut;
        QByteArray bytes;
    };

    bool ok() const { return x_.ok(); }
    // The named targets the owner offers, in the order asked.
    Reply targets(const QList<QByteArray>& names, const QDeadlineTimer& deadline,
                  QList<QByteArray>& offered);
    // The owner's data for the target, whole (INCR transfers included).
    Reply convert(const QByteArray& target, const QDeadlineTimer& deadline);

  private:
    // The first event that `wanted` takes, or nullptr at the deadline; other events are dropped.
    xcb_generic_event_t* waitFor(const std::function<bool(const xcb_generic_event_t*)>& wanted,
                                 const QDeadlineTimer& deadline);
    // Takes the property off the window; false when it is not there.
    bool takeProperty(xcb_atom_t& type, QByteArray& bytes);
    Reply incremental(const QDeadlineTimer& deadline);

    XConnection x_;
    xcb_atom_t property_;
};

}  // namespace qtdesk
