#include "platform/qt/x_selection_owner.h"

#include <poll.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qtdesk {

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// A requestor that stops taking the pieces of a transfer, or a request whose bytes never come,
// is given up after this.
constexpr int kRequestLifetimeMs = 10000;
// How often requests that wait for bytes being made look again.
constexpr int kRetryMs = 5;
constexpr qsizetype kLargestChunk = 256 * 1024;

// The top bit marks events sent by another client, as selection notifications are; without the
// mask they would match no case.
int eventType(const xcb_generic_event_t* event) {
    return event->response_type & 0x7f;
}

}  // namespace

XSelectionOwner::XSelectionOwner() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_))
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_window_t window = xcb_generate_id(connection_);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    // Pieces of a quarter of what one request may carry (its length counts four-byte units),
    // and no larger than is kind to readers.
    chunkBytes_ =
        std::min<qsizetype>(kLargestChunk, qsizetype{xcb_get_maximum_request_length(connection_)});
    window_ = window;
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &XSelectionOwner::drain);
    // xcb may have read events off the socket while waiting for a reply: look before sleeping.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &XSelectionOwner::drain);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &XSelectionOwner::retryPending);
}

XSelectionOwner::~XSelectionOwner() {
    notifier_.reset();
    xcb_disconnect(connection_);
}

xcb_atom_t XSelectionOwner::atom(const QByteArray& name) {
    if (const auto found = atoms_.find(name); found != atoms_.end())
        return found->second;
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr));
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    atoms_[name] = value;
    return value;
}

QByteArray XSelectionOwner::atomName(xcb_atom_t value) {
    for (const auto& [name, known] : atoms_) {
        if (known == value)
            return name;
    }
    const XcbPtr<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, value), nullptr));
    if (!reply)
        return {};
    QByteArray name(xcb_get_atom_name_name(reply.get()),
                    xcb_get_atom_name_name_length(reply.get()));
    atoms_[name] = value;
    return name;
}

xcb_timestamp_t XSelectionOwner::serverTime() {
    // An empty append to our own window's property: the server stamps the change.
    const xcb_atom_t stamp = atom("GRABBIT_TIME");
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, stamp, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(connection_);
    for (;;) {
        XcbPtr<xcb_generic_event_t> event(xcb_wait_for_event(connection_));
        if (!event)
            return XCB_CURRENT_TIME;
        if (eventType(event.get()) == XCB_PROPERTY_NOTIFY) {
            const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (changed->window == window_ && changed->atom == stamp)
                return changed->time;
        }
        handle(event.get());
    }
}

bool XSelectionOwner::own(std::shared_ptr<ClipboardOffer> offer) {
    if (!ok())
        return false;
    const xcb_timestamp_t time = serverTime();
    const xcb_atom_t clipboard = atom("CLIPBOARD");
    xcb_set_selection_owner(connection_, window_, clipboard, time);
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
        connection_, xcb_get_selection_owner(connection_, atom("CLIPBOARD")), nullptr));
    return reply && reply->owner == window_;
}

void XSelectionOwner::drain() {
    if (!ok())
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        handle(event);
        std::free(event);
    }
    xcb_flush(connection_);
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
            if (!answer(request)) {
                pending_.push_back(request);
                retry_.start();
            }
            break;
        }
        case XCB_SELECTION_CLEAR: {
            const auto* cleared = reinterpret_cast<const xcb_selection_clear_event_t*>(event);
            if (cleared->selection == atom("CLIPBOARD"))
                offer_.reset();
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (changed->state == XCB_PROPERTY_DELETE)
                continueTransfer(changed->window, changed->atom);
            break;
        }
        case XCB_SELECTION_NOTIFY: {
            const auto* done = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
            if (done->requestor == window_ && done->target == atom("SAVE_TARGETS"))
                handedOver_ = true;
            break;
        }
        default:
            break;
    }
}

void XSelectionOwner::notify(const Request& request, xcb_atom_t property) {
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

bool XSelectionOwner::answer(const Request& request) {
    // A request for data we no longer hold is refused.
    if (!request.offer || request.selection != atom("CLIPBOARD")) {
        notify(request, XCB_ATOM_NONE);
        return true;
    }
    if (request.target == atom("MULTIPLE")) {
        if (!writeMultiple(request))
            return false;
        notify(request, request.property);
        return true;
    }
    for (const QByteArray& target : request.offer->targets()) {
        if (atom(target) == request.target && !request.offer->bytes(target))
            return false;
    }
    notify(request, write(request, request.target, request.property) ? request.property
                                                                     : xcb_atom_t{XCB_ATOM_NONE});
    return true;
}

bool XSelectionOwner::write(const Request& request, xcb_atom_t target, xcb_atom_t property) {
    if (target == atom("TARGETS")) {
        std::vector<xcb_atom_t> list{atom("TARGETS"), atom("TIMESTAMP"), atom("MULTIPLE")};
        for (const QByteArray& name : request.offer->targets())
            list.push_back(atom(name));
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, static_cast<uint32_t>(list.size()), list.data());
        return true;
    }
    if (target == atom("TIMESTAMP")) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_INTEGER, 32, 1, &ownedSince_);
        return true;
    }
    const QByteArray name = atomName(target);
    if (!request.offer->targets().contains(name))
        return false;
    const QByteArray bytes = request.offer->bytes(name).value_or(QByteArray());
    const xcb_atom_t type = name == "TEXT" ? atom("UTF8_STRING") : target;
    if (bytes.size() <= chunkBytes_) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property, type,
                            8, static_cast<uint32_t>(bytes.size()), bytes.constData());
        return true;
    }
    // Too large for one request: the reader takes it in pieces, asking for each by deleting the
    // last one.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, request.requestor, XCB_CW_EVENT_MASK, &events);
    const auto size = static_cast<uint32_t>(std::min<qsizetype>(bytes.size(), 0xffffffff));
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                        atom("INCR"), 32, 1, &size);
    transfers_[{request.requestor, property}] =
        Transfer{type, bytes, 0, QDeadlineTimer(kRequestLifetimeMs)};
    return true;
}

bool XSelectionOwner::writeMultiple(const Request& request) {
    const XcbPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, request.requestor, request.property,
                                                atom("ATOM_PAIR"), 0, 0x10000),
                               nullptr));
    if (!reply || reply->format != 32)
        return true;
    const auto count =
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t);
    std::vector<xcb_atom_t> pairs(count);
    std::memcpy(pairs.data(), xcb_get_property_value(reply.get()), count * sizeof(xcb_atom_t));
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        for (const QByteArray& target : request.offer->targets()) {
            if (atom(target) == pairs[i] && !request.offer->bytes(target))
                return false;
        }
    }
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (!write(request, pairs[i], pairs[i + 1]))
            pairs[i + 1] = XCB_ATOM_NONE;
    }
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                        atom("ATOM_PAIR"), 32, static_cast<uint32_t>(pairs.size()), pairs.data());
    return true;
}

void XSelectionOwner::retryPending() {
    std::vector<Request> waiting;
    waiting.swap(pending_);
    for (const Request& request : waiting) {
        if (request.deadline.hasExpired())
            notify(request, XCB_ATOM_NONE);
        else if (!answer(request))
            pending_.push_back(request);
    }
    if (pending_.empty())
        retry_.stop();
    xcb_flush(connection_);
}

void XSelectionOwner::continueTransfer(xcb_window_t window, xcb_atom_t property) {
    std::erase_if(transfers_, [](const auto& entry) { return entry.second.deadline.hasExpired(); });
    const auto found = transfers_.find({window, property});
    if (found == transfers_.end())
        return;
    Transfer& transfer = found->second;
    const qsizetype piece = std::min(chunkBytes_, transfer.bytes.size() - transfer.sent);
    // The last piece is an empty one.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, transfer.type, 8,
                        static_cast<uint32_t>(piece), transfer.bytes.constData() + transfer.sent);
    transfer.sent += piece;
    transfer.deadline = QDeadlineTimer(kRequestLifetimeMs);
    if (piece == 0)
        transfers_.erase(found);
    xcb_flush(connection_);
}

void XSelectionOwner::handOver(int timeoutMs) {
    if (!owns())
        return;
    const XcbPtr<xcb_get_selection_owner_reply_t> manager(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atom("CLIPBOARD_MANAGER")), nullptr));
    if (!manager || manager->owner == XCB_NONE)
        return;
    const QDeadlineTimer deadline(timeoutMs);
    handedOver_ = false;
    xcb_convert_selection(connection_, window_, atom("CLIPBOARD_MANAGER"), atom("SAVE_TARGETS"),
                          atom("GRABBIT_SAVED"), XCB_CURRENT_TIME);
    xcb_flush(connection_);
    // The event loop has ended: the manager's requests are served here, pieces included.
    while (!deadline.hasExpired() && (!handedOver_ || !transfers_.empty()) &&
           !xcb_connection_has_error(connection_)) {
        pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&readable, 1, kRetryMs);
        drain();
        retryPending();
    }
}

}  // namespace qtdesk
