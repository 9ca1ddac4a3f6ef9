#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/qt/clipboard/clipboard_offer.h"
#include "platform/x11/x_connection.h"

namespace qtdesk {

// Holds the CLIPBOARD selection for this program's own offers, on a connection and a window of
// its own. Requests are answered from the event loop and never block it: a request for bytes
// still being made (the PNG) waits on its own while the loop goes on, and is answered when they
// are ready; data larger than one request goes in pieces (INCR). At exit the offer is handed to
// a running clipboard manager, bounded in time.
class XSelectionOwner : public QObject {
  public:
    XSelectionOwner();

    bool ok() const { return x_.ok(); }
    // Takes the clipboard with the offer; false when the server did not give it.
    bool own(std::shared_ptr<ClipboardOffer> offer);
    // True while our window is the clipboard's owner, as the server tells now.
    bool owns();
    // What the clipboard holds while this owner has it.
    const ClipboardOffer* offer() const { return offer_.get(); }
    // Among the programs that fetched our contents, those told other targets than the current
    // offer's when they read the list last: the seconds since the latest use of those lists
    // (the read, or a fetch made by it). A program that keeps that list for a while pastes by
    // it.
    std::optional<double> pasterListAge() const;
    // Hands what the clipboard holds of ours to a running clipboard manager (SAVE_TARGETS) and
    // serves its requests until it has taken it or the time is up.
    void handOver(int timeoutMs);

  private:
    struct Request {
        xcb_window_t requestor;
        xcb_atom_t selection;
        xcb_atom_t target;
        xcb_atom_t property;
        xcb_timestamp_t time;
        std::shared_ptr<ClipboardOffer> offer;
        QDeadlineTimer deadline;
    };
    struct ListRead {
        QElapsedTimer at;
        QList<QByteArray> targets;
        // The requestor has fetched data of ours, not only looked at what we offer.
        bool pasted = false;
    };
    struct Transfer {
        xcb_atom_t type;
        QByteArray bytes;
        qsizetype sent = 0;
        QDeadlineTimer deadline;
    };

    // The offer's name of the target, when it offers it.
    std::optional<QByteArray> offered(const ClipboardOffer& offer, xcb_atom_t target);
    // False while the bytes of a target the offer has are still being made.
    bool ready(ClipboardOffer& offer, xcb_atom_t target);
    xcb_timestamp_t serverTime();
    void drain();
    void handle(const xcb_generic_event_t* event);
    // False while bytes of the request are still being made.
    bool answer(const Request& request);
    // Writes one target's bytes to the requestor's property; false when it is not offered.
    bool write(const Request& request, xcb_atom_t target, xcb_atom_t property);
    bool writeMultiple(const Request& request);
    void notify(const Request& request, xcb_atom_t property);
    // Notes what a request asked for: the list of targets, or the offer's data.
    void record(const Request& request, xcb_atom_t target);
    void retryPending();
    void continueTransfer(xcb_window_t window, xcb_atom_t property);

    XConnection x_;
    xcb_timestamp_t ownedSince_ = XCB_CURRENT_TIME;
    std::shared_ptr<ClipboardOffer> offer_;
    std::vector<Request> pending_;
    std::map<std::pair<xcb_window_t, xcb_atom_t>, Transfer> transfers_;
    // When each requestor last read TARGETS and what it was told, for as long as that can
    // matter.
    std::map<xcb_window_t, ListRead> listReads_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer retry_;
    qsizetype chunkBytes_ = 0;
    bool handedOver_ = false;
};

}  // namespace qtdesk
