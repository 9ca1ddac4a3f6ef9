#include "platform/x11/x_selection_reader.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

namespace qtdesk {

namespace {

// The event loop runs in slices this long between looks at the connection: the socket may be
// quiet while xcb already holds the event.
constexpr qint64 kSliceMs = 20;
// More than any picture this program takes: an owner that sends without end is cut off.
constexpr qsizetype kMaxBytes = qsizetype{1} << 30;

}  // namespace

XSelectionReader::XSelectionReader() : property_(x_.atom("GRABBIT_SELECTION")) {}

xcb_generic_event_t* XSelectionReader::waitFor(
    const std::function<bool(const xcb_generic_event_t*)>& wanted, const QDeadlineTimer& deadline) {
    xcb_flush(x_.connection());
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_.connection())) {
            if (wanted(event))
                return event;
            std::free(event);
        }
        if (xcb_connection_has_error(x_.connection()) || deadline.hasExpired())
            return nullptr;
        QEventLoop loop;
        QSocketNotifier notifier(xcb_get_file_descriptor(x_.connection()), QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::clamp<qint64>(deadline.remainingTime(), 0, kSliceMs), &loop,
                           &QEventLoop::quit);
        // A program that began to quit runs no nested loop: the read ends instead of spinning
        // until its deadline.
        if (loop.exec() < 0)
            return nullptr;
    }
}

bool XSelectionReader::takeProperty(xcb_atom_t& type, QByteArray& bytes) {
    const XcbPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x_.connection(),
                               xcb_get_property(x_.connection(), 1, x_.window(), property_,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxBytes / 4),
                               nullptr));
    // More than we take is no whole answer: it is refused rather than cut short.
    if (!reply || reply->bytes_after > 0)
        return false;
    type = reply->type;
    const int length = xcb_get_property_value_length(reply.get());
    bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
    return true;
}

XSelectionReader::Reply XSelectionReader::convert(const QByteArray& target,
                                                  const QDeadlineTimer& deadline) {
    const xcb_atom_t targetAtom = x_.atom(target);
    const xcb_atom_t clipboard = x_.atom("CLIPBOARD");
    xcb_convert_selection(x_.connection(), x_.window(), clipboard, targetAtom, property_,
                          XCB_CURRENT_TIME);
    const XcbPtr<xcb_generic_event_t> event(waitFor(
        [&](const xcb_generic_event_t* e) {
            if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                return false;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
            return notify->requestor == x_.window() && notify->selection == clipboard &&
                   notify->target == targetAtom;
        },
        deadline));
    if (!event)
        return {};
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property ==
        XCB_ATOM_NONE)
        return {Outcome::Refused, {}};
    xcb_atom_t type = XCB_ATOM_NONE;
    QByteArray bytes;
    if (!takeProperty(type, bytes))
        return {Outcome::Refused, {}};
    // Data larger than one request comes in pieces, each asked for by deleting the last.
    if (type == x_.atom("INCR"))
        return incremental(deadline);
    return {Outcome::Data, bytes};
}

XSelectionReader::Reply XSelectionReader::incremental(const QDeadlineTimer& deadline) {
    QByteArray whole;
    for (;;) {
        const XcbPtr<xcb_generic_event_t> event(waitFor(
            [&](const xcb_generic_event_t* e) {
                if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                return notify->window == x_.window() && notify->atom == property_ &&
                       notify->state == XCB_PROPERTY_NEW_VALUE;
            },
            deadline));
        if (!event)
            return {};
        xcb_atom_t type = XCB_ATOM_NONE;
        QByteArray piece;
        if (!takeProperty(type, piece))
            return {Outcome::Refused, {}};
        if (piece.isEmpty())
            return {Outcome::Data, whole};
        if (whole.size() + piece.size() > kMaxBytes)
            return {Outcome::Refused, {}};
        whole += piece;
    }
}

XSelectionReader::Reply XSelectionReader::targets(const QList<QByteArray>& names,
                                                  const QDeadlineTimer& deadline,
                                                  QList<QByteArray>& offered) {
    offered.clear();
    Reply reply = convert("TARGETS", deadline);
    if (reply.outcome != Outcome::Data)
        return reply;
    const auto count = static_cast<std::size_t>(reply.bytes.size()) / sizeof(xcb_atom_t);
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(reply.bytes.constData());
    for (const QByteArray& name : names) {
        if (std::find(atoms, atoms + count, x_.atom(name)) != atoms + count)
            offered.append(name);
    }
    return reply;
}

}  // namespace qtdesk
