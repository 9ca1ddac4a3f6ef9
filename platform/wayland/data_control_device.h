#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>

namespace qtdesk {

class WaylandConnection;

// The seat's clipboard through a data-control protocol: ext-data-control-v1 where the
// compositor offers it, else zwlr-data-control-v1 (the same requests and events under another
// name). Unlike a window's data device it sees every selection, whichever program has the focus,
// and sets one without a focused surface.
class DataControlDevice {
  public:
    struct Events {
        // The clipboard holds a new selection offering these types; none when it was emptied.
        std::function<void(const QList<QByteArray>& types)> selection;
        // A program asks for our source's content in the type, to be written into the file
        // descriptor, which the callee then owns.
        std::function<void(const QByteArray& type, int fd)> send;
    };

    virtual ~DataControlDevice() = default;

    // The device of the connection's seat; nullptr when the compositor offers neither protocol.
    static std::unique_ptr<DataControlDevice> create(WaylandConnection& connection, Events events);

    // Asks the current selection's owner to write its content in the type into the descriptor
    // (the caller keeps and closes its own copy); false when the clipboard holds nothing.
    virtual bool receive(const QByteArray& type, int fd) = 0;
    // A new source of ours offering the types becomes the selection; the previous one goes.
    virtual void setSelection(const QList<QByteArray>& types) = 0;
    // The source set last is still the selection (a selection announced meanwhile is its own).
    virtual bool ownsSelection() const = 0;
};

}  // namespace qtdesk
