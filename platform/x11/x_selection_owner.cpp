/*
 * Owns the CLIPBOARD selection and serves an offer to other programs on request. X events come in
 * through drain, or through serverTime while it waits, and handle sorts them: a request goes to
 * answer, which writes the data into the requestor's property and then notifies it. A request
 * whose bytes are not there yet waits in pending_ for the retry timer, and data too large for one
 * piece goes on in transfers_, driven by the requestor's deletions. Pending requests and transfers
 * hold on to their own data, so losing the selection does not cut them off.
 */
#include "platform/x11/x_selection_owner.h"

#include <poll.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace qtdesk {

namespace {

// A requestor that stops taking the pieces of a transfer, or a request whose bytes never come,
// is given up after this.
constexpr int kRequestLifetimeMs = 10000;
// How often requests that wait for bytes being made look again.
constexpr int kRetryMs = 5;
constexpr qsizetype kLargestChunk = 256 * 1024;
// Requestors' reads of TARGETS are kept this long; programs keep what they read for less.
constexpr qint64 kListReadsKeptMs = 10000;

int eventType(const xcb_generic_event_t* event) {
    return event->response_type & 0x7f;
}

}  // namespace

XSelectionOwner::XSelectionOwner() {
    if (!x_.ok())
        return;
    // Pieces of a quarter of what one request may carry (its length counts four-byte units),
    // and no larger than is kind to readers.
    chunkBytes_ = std::min<qsizetype>(kLargestChunk,
                                      qsizetype{xcb_get_maximum_request_length(x_.connection())});
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_.connection()),
                                                  QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &XSelectionOwner::drain);
    // xcb may have read events off the socket while waiting for a reply: look before sleeping.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &XSelectionOwner::drain);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &XSelectionOwner::retryPending);
}

std::optional<QByteArray> XSelectionOwner::offered(const ClipboardOffer& offer, xcb_atom_t target) {
    // Our atoms are interned once; the target's name needs no round trip to the server.
    for (const QByteArray& name : offer.targets()) {
        if (x_.atom(name) == target)
            return name;
    }
    return std::nullopt;
}

// A target the offer does not name counts as ready: there are no bytes to wait for, and the
// request can be answered or refused at once.
bool XSelectionOwner::ready(ClipboardOffer& offer, xcb_atom_t target) {
    const std::optional<QByteArray> name = offered(offer, target);
    return !name || offer.bytes(*name).has_value();
}

xcb_timestamp_t XSelectionOwner::serverTime() {
    // An empty append to our own window's property: the server stamps the change.
    const xcb_atom_t stamp = x_.atom("GRABBIT_TIME");
    xcb_change_property(x_.connection(), XCB_PROP_MODE_APPEND, x_.window(), stamp, XCB_ATOM_STRING,
                        8, 0, nullptr);
    xcb_flush(x_.connection());
    for (;;) {
        XcbPtr<xcb_generic_event_t> event(xcb_wait_for_event(x_.connection()));
        if (!event)
            return XCB_CURRENT_TIME;
        if (eventType(event.get()) == XCB_PROPERTY_NOTIFY) {
            const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (changed->window == x_.window() && changed->atom == stamp)
                return changed->time;
        }
        // Other events that come first are handled here, or they would be lost. A SelectionClear
        // still in the queue thus drops the old offer before own stores the new one.
        handle(event.get());
    }
}

bool XSelectionOwner::own(std::shared_ptr<ClipboardOffer> offer) {
    if (!ok())
        return false;
    const xcb_timestamp_t time = serverTime();
    const xcb_atom_t clipboard = x_.atom("CLIPBOARD");
    // The server ignores a claim older than the selection's last change and reports no error, so
    // owns asks who holds it. The offer must be stored before that, as owns is false without one.
    xcb_set_selection_owner(x_.connection(), x_.window(), clipboard, time);
    offer_ = std::move(offer);
    ownedSince_ = time;
    if (owns())
        return true;
    offer_.reset();
    return false;
}

bool XSelectionOwner::owns() {
    if (!ok() || !offer_)
        return false;
    const XcbPtr<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        x_.connection(), xcb_get_selection_owner(x_.connection(), x_.atom("CLIPBOARD")), nullptr));
    return reply && reply->owner == x_.window();
}

void XSelectionOwner::drain() {
    if (!ok())
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_.connection())) {
        handle(event);
        std::free(event);
    }
    xcb_flush(x_.connection());
}

void XSelectionOwner::handle(const xcb_generic_event_t* event) {
    switch (eventType(event)) {
        case XCB_SELECTION_REQUEST: {
            const auto* asked = reinterpret_cast<const xcb_selection_request_event_t*>(event);
            // An old client names no property: the target stands for it.
            const Request request{
                asked->requestor,
                asked->selection,
                asked->target,
                asked->property == XCB_ATOM_NONE ? asked->target : asked->property,
                asked->time,
                offer_,
                QDeadlineTimer(kRequestLifetimeMs)};
            // False means that the bytes are not there yet. The queued copy keeps the offer it
            // arrived under, so a late answer gives the data that was asked for even if the
            // clipboard has changed since.
            if (!answer(request)) {
                pending_.push_back(request);
                retry_.start();
            }
            break;
        }
        case XCB_SELECTION_CLEAR: {
            const auto* cleared = reinterpret_cast<const xcb_selection_clear_event_t*>(event);
            if (cleared->selection == x_.atom("CLIPBOARD"))
                offer_.reset();
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            // Our own writes to a reader's property raise this event too, as new values; only a
            // deletion asks for the next piece.
            if (changed->state == XCB_PROPERTY_DELETE)
                continueTransfer(changed->window, changed->atom);
            break;
        }
        case XCB_SELECTION_NOTIFY: {
            const auto* done = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
            // The property is not looked at: a manager that refuses has also finished, and there
            // is nothing more to wait for.
            if (done->requestor == x_.window() && done->target == x_.atom("SAVE_TARGETS"))
                handedOver_ = true;
            break;
        }
        default:
            break;
    }
}

// Must follow the write to the property, since the requestor reads it on this event. A property of
// none tells it that the request was refused.
void XSelectionOwner::notify(const Request& request, xcb_atom_t property) {
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(x_.connection(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(x_.connection());
}

// Returns false only while bytes are awaited, and then nothing has been written or sent, so the
// same request can be tried again as a whole. True means it was answered, be it with a refusal.
bool XSelectionOwner::answer(const Request& request) {
    // A request for data we no longer hold is refused.
    if (!request.offer || request.selection != x_.atom("CLIPBOARD")) {
        notify(request, XCB_ATOM_NONE);
        return true;
    }
    if (request.target == x_.atom("MULTIPLE")) {
        if (!writeMultiple(request))
            return false;
        notify(request, request.property);
        return true;
    }
    if (!ready(*request.offer, request.target))
        return false;
    record(request, request.target);
    notify(request, write(request, request.target, request.property) ? request.property
                                                                     : xcb_atom_t{XCB_ATOM_NONE});
    return true;
}

void XSelectionOwner::record(const Request& request, xcb_atom_t target) {
    if (target == x_.atom("TARGETS")) {
        std::erase_if(listReads_,
                      [](const auto& read) { return read.second.at.hasExpired(kListReadsKeptMs); });
        // A requestor that reads the list again before its entry expires gets a new time and list
        // but keeps its pasted mark.
        ListRead& read = listReads_[request.requestor];
        read.at.start();
        read.targets = request.offer->targets();
    } else if (offered(*request.offer, target)) {
        request.offer->markTaken();
        // A program may count the time it keeps the list from its last use of it.
        if (const auto read = listReads_.find(request.requestor); read != listReads_.end()) {
            read->second.pasted = true;
            read->second.at.start();
        }
    }
}

std::optional<double> XSelectionOwner::pasterListAge() const {
    std::optional<double> youngest;
    for (const auto& [requestor, read] : listReads_) {
        // Only requestors that have pasted and whose list differs from the current offer's count.
        // With two of them, their clocks at 4000 and 2500 ms, the result is 2.5 seconds; with none
        // it is nothing.
        if (!offer_ || !read.pasted || read.targets == offer_->targets() ||
            read.at.hasExpired(kListReadsKeptMs))
            continue;
        const double age = static_cast<double>(read.at.elapsed()) / 1000;
        youngest = std::min(age, youngest.value_or(age));
    }
    return youngest;
}

bool XSelectionOwner::write(const Request& request, xcb_atom_t target, xcb_atom_t property) {
    if (target == x_.atom("TARGETS")) {
        std::vector<xcb_atom_t> list{x_.atom("TARGETS"), x_.atom("TIMESTAMP"), x_.atom("MULTIPLE")};
        for (const QByteArray& name : request.offer->targets())
            list.push_back(x_.atom(name));
        xcb_change_property(x_.connection(), XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, static_cast<uint32_t>(list.size()), list.data());
        return true;
    }
    if (target == x_.atom("TIMESTAMP")) {
        xcb_change_property(x_.connection(), XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_INTEGER, 32, 1, &ownedSince_);
        return true;
    }
    const std::optional<QByteArray> offeredName = offered(*request.offer, target);
    if (!offeredName)
        return false;
    const QByteArray& name = *offeredName;
    const QByteArray bytes = request.offer->bytes(name).value_or(QByteArray());
    // TEXT leaves the encoding to the owner, so the property's type must name the one used; other
    // targets are their own type.
    const xcb_atom_t type = name == "TEXT" ? x_.atom("UTF8_STRING") : target;
    // With a chunk of 65535 bytes, data of 65535 goes out whole, and one byte more takes the
    // piecewise way below.
    if (bytes.size() <= chunkBytes_) {
        xcb_change_property(x_.connection(), XCB_PROP_MODE_REPLACE, request.requestor, property,
                            type, 8, static_cast<uint32_t>(bytes.size()), bytes.constData());
        return true;
    }
    // Too large for one request: the reader takes it in pieces, asking for each by deleting the
    // last one.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Selected before the INCR property is written, or a quick reader's deletion would go unheard
    // and the transfer would stall. Event masks are kept per client, so the requestor's own stays
    // as it is.
    xcb_change_window_attributes(x_.connection(), request.requestor, XCB_CW_EVENT_MASK, &events);
    // INCR carries a lower bound of the size, so a value capped to 32 bits still holds.
    const auto size = static_cast<uint32_t>(std::min<qsizetype>(bytes.size(), 0xffffffff));
    xcb_change_property(x_.connection(), XCB_PROP_MODE_REPLACE, request.requestor, property,
                        x_.atom("INCR"), 32, 1, &size);
    transfers_[{request.requestor, property}] =
        Transfer{type, bytes, 0, QDeadlineTimer(kRequestLifetimeMs)};
    return true;
}

bool XSelectionOwner::writeMultiple(const Request& request) {
    // The length counts four-byte units: 0x10000 of them hold 65536 atoms, or 32768 pairs of
    // target and property.
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x_.connection(),
        xcb_get_property(x_.connection(), 0, request.requestor, request.property,
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 0x10000),
        nullptr));
    // Some requestors type the pairs ATOM rather than ATOM_PAIR; an empty list asks for nothing.
    if (!reply || reply->format != 32)
        return true;
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    std::vector<xcb_atom_t> pairs(
        values, values + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    // The pairs are all checked before one is written, so a retry does not repeat writes or
    // restart transfers. The bound on i + 1 leaves out an odd atom at the end.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (!ready(*request.offer, pairs[i]))
            return false;
    }
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        record(request, pairs[i]);
        // A failed target is marked in the list, which goes back below: the pairs A, p and B, q,
        // with B not offered, become A, p and B, none.
        if (!write(request, pairs[i], pairs[i + 1]))
            pairs[i + 1] = XCB_ATOM_NONE;
    }
    xcb_change_property(x_.connection(), XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                        x_.atom("ATOM_PAIR"), 32, static_cast<uint32_t>(pairs.size()),
                        pairs.data());
    return true;
}

void XSelectionOwner::retryPending() {
    std::vector<Request> waiting;
    // Emptied first, so that requests still waiting can be put back while the loop runs. They keep
    // their deadline, which runs from their arrival.
    waiting.swap(pending_);
    for (const Request& request : waiting) {
        if (request.deadline.hasExpired())
            notify(request, XCB_ATOM_NONE);
        else if (!answer(request))
            pending_.push_back(request);
    }
    if (pending_.empty())
        retry_.stop();
    xcb_flush(x_.connection());
}

void XSelectionOwner::continueTransfer(xcb_window_t window, xcb_atom_t property) {
    // Expired transfers go first, so a reader that comes back too late gets no more pieces.
    std::erase_if(transfers_, [](const auto& entry) { return entry.second.deadline.hasExpired(); });
    const auto found = transfers_.find({window, property});
    if (found == transfers_.end())
        return;
    Transfer& transfer = found->second;
    // With pieces of 65535 bytes, 150000 bytes go out as 65535, 65535, 18930 and 0. Deleting the
    // INCR property asks for the first, and the 0 tells the reader that the data is complete.
    const qsizetype piece = std::min(chunkBytes_, transfer.bytes.size() - transfer.sent);
    // The last piece is an empty one.
    xcb_change_property(x_.connection(), XCB_PROP_MODE_REPLACE, window, property, transfer.type, 8,
                        static_cast<uint32_t>(piece), transfer.bytes.constData() + transfer.sent);
    transfer.sent += piece;
    // The time starts anew with each piece, so it limits the wait for one deletion and not the
    // whole transfer.
    transfer.deadline = QDeadlineTimer(kRequestLifetimeMs);
    if (piece == 0)
        transfers_.erase(found);
    xcb_flush(x_.connection());
}

void XSelectionOwner::handOver(int timeoutMs) {
    if (!owns())
        return;
    const XcbPtr<xcb_get_selection_owner_reply_t> manager(xcb_get_selection_owner_reply(
        x_.connection(), xcb_get_selection_owner(x_.connection(), x_.atom("CLIPBOARD_MANAGER")),
        nullptr));
    if (!manager || manager->owner == XCB_NONE)
        return;
    const QDeadlineTimer deadline(timeoutMs);
    handedOver_ = false;
    xcb_convert_selection(x_.connection(), x_.window(), x_.atom("CLIPBOARD_MANAGER"),
                          x_.atom("SAVE_TARGETS"), x_.atom("GRABBIT_SAVED"), XCB_CURRENT_TIME);
    xcb_flush(x_.connection());
    // The event loop has ended: the manager's requests are served here, pieces included.
    while (!deadline.hasExpired() && (!handedOver_ || !transfers_.empty()) &&
           !xcb_connection_has_error(x_.connection())) {
        // The short wait lets the deadline and the waiting requests be looked at even when the
        // manager sends nothing.
        pollfd readable{xcb_get_file_descriptor(x_.connection()), POLLIN, 0};
        ::poll(&readable, 1, kRetryMs);
        drain();
        // The retry timer needs an event loop to fire, so its work is done by hand.
        retryPending();
    }
}

}  // namespace qtdesk
