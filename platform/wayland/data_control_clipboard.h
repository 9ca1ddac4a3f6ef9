#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

namespace qtdesk {

class ClipboardOffer;
class DataControlDevice;
class PipeWriter;
class WaylandConnection;

// The Wayland clipboard as a clipboard manager sees it, through data control: every new
// selection is heard, whichever program has the focus; another program's content is read
// through pipes, bounded in time; what this program offers is served from the encoded offer that
// the X11 side serves too.
class DataControlClipboard : public QObject {
    Q_OBJECT

  public:
    // Nothing when the compositor offers no data control.
    static std::unique_ptr<DataControlClipboard> create(WaylandConnection& connection);
    ~DataControlClipboard() override;

    // The types another program's selection offers; none while the selection is ours or empty.
    const QList<QByteArray>& offered() const { return offered_; }
    // The current selection's content in each type, read all at once and whole within the
    // deadline while the event loop runs; nothing when its owner did not give it all in time.
    std::optional<std::vector<QByteArray>> read(const QList<QByteArray>& types,
                                                const QDeadlineTimer& deadline);

    // The offer becomes the selection.
    void own(std::shared_ptr<ClipboardOffer> offer);
    // Our offer is the selection still.
    bool owns() const;
    const std::shared_ptr<ClipboardOffer>& offer() const { return offer_; }

  Q_SIGNALS:
    // Another program put something on the clipboard.
    void changed();

  private:
    explicit DataControlClipboard(WaylandConnection& connection);
    void selection(const QList<QByteArray>& types);
    void send(const QByteArray& type, int fd);

    WaylandConnection& connection_;
    std::unique_ptr<DataControlDevice> device_;
    QList<QByteArray> offered_;
    std::shared_ptr<ClipboardOffer> offer_;
    std::vector<std::unique_ptr<PipeWriter>> writers_;
};

}  // namespace qtdesk
