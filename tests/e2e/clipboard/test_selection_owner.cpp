// A small X client that plays another program on the clipboard, as the end-to-end tests need:
//   mute          claims CLIPBOARD and never answers a request;
//   targets-only  claims CLIPBOARD and answers TARGETS (UTF8_STRING), but never gives the text;
//   manager       a clipboard manager: claims CLIPBOARD_MANAGER, takes the owner's targets on
//                 SAVE_TARGETS (in one MULTIPLE request), and serves them as the CLIPBOARD
//                 owner once the owner has gone.
// It prints "ready" once it holds its selection, and runs until it is killed.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// libxcb hands replies and events over as malloc'd blocks that the caller owns, so they go back
// through free and not delete.
struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Ptr = std::unique_ptr<T, Free>;

// The connection and window are set up once in main before either run function starts; every
// function below works on this one pair.
xcb_connection_t* connection = nullptr;
xcb_window_t window = 0;

// Each call is a round trip to the server and creates the name if it does not exist yet. Events
// that arrive while it waits stay in xcb's queue, so calling it between two event reads loses
// nothing.
xcb_atom_t atom(const char* name) {
    const Ptr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void own(xcb_atom_t selection) {
    xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
    // xcb only buffers requests; without the flush the claim could stay in this process while the
    // caller waits for events.
    xcb_flush(connection);
}

// Tells the requestor that its request is finished: property names where the data is, and
// XCB_ATOM_NONE means refused. Data must be written to the requestor's window before this call,
// because the requestor may read it as soon as the event arrives.
void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// Blocks until an event of that type comes and discards those of other types before it, so a
// caller must wait for events in the order they arrive. A lost connection ends the process with
// status 1.
Ptr<xcb_generic_event_t> next(int type) {
    for (;;) {
        Ptr<xcb_generic_event_t> event(xcb_wait_for_event(connection));
        if (!event)
            std::exit(1);
        // The top bit marks events sent by another client, as a SelectionNotify from an owner is:
        // 31 arrives as 159, and only the mask makes it match.
        if ((event->response_type & 0x7f) == type)
            return event;
    }
}

// Reads the property off our window, following an INCR transfer to its end.
std::vector<char> takeProperty(xcb_atom_t property) {
    // Reads with the delete flag set. During an INCR transfer the deletion is what asks the owner
    // for the next piece. A missing property or failed reply gives an empty result.
    const auto get = [&](xcb_atom_t& type) {
        const Ptr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 1, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 0x10000000),
                                   nullptr));
        type = reply ? reply->type : xcb_atom_t{XCB_ATOM_NONE};
        const char* value =
            reply ? static_cast<const char*>(xcb_get_property_value(reply.get())) : nullptr;
        return std::vector<char>(
            value, value ? value + xcb_get_property_value_length(reply.get()) : value);
    };
    xcb_atom_t type = XCB_ATOM_NONE;
    std::vector<char> data = get(type);
    xcb_flush(connection);
    if (type != atom("INCR"))
        return data;
    // An INCR property holds only a size hint, which must not end up in the data.
    data.clear();
    for (;;) {
        const auto event = next(XCB_PROPERTY_NOTIFY);
        const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        // Our own deletions raise this event too, with the state "deleted"; only a new value means
        // that a piece is waiting.
        if (changed->atom != property || changed->state != XCB_PROPERTY_NEW_VALUE)
            continue;
        const std::vector<char> piece = get(type);
        xcb_flush(connection);
        // A piece of zero length is the owner's end mark.
        if (piece.empty())
            return data;
        data.insert(data.end(), piece.begin(), piece.end());
    }
}

// Asks the CLIPBOARD owner for the target; empty when it refuses.
std::vector<char> convert(xcb_atom_t target) {
    // One property serves every call, which works because takeProperty deletes it after reading.
    const xcb_atom_t property = atom("SAVED");
    xcb_convert_selection(connection, window, atom("CLIPBOARD"), target, property,
                          XCB_CURRENT_TIME);
    xcb_flush(connection);
    const auto event = next(XCB_SELECTION_NOTIFY);
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property ==
        XCB_ATOM_NONE)
        return {};
    return takeProperty(property);
}

// Asks for all the targets in one MULTIPLE request, as desktop clipboard managers do; each
// comes in a property of its own, and those the owner refused are missing.
std::map<xcb_atom_t, std::vector<char>> convertAll(const std::vector<xcb_atom_t>& targets) {
    // A flat list of target and property in turn: targets A and B become A, SAVED_0, B, SAVED_1.
    std::vector<xcb_atom_t> pairs;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        pairs.push_back(targets[i]);
        pairs.push_back(atom(("SAVED_" + std::to_string(i)).c_str()));
    }
    const xcb_atom_t property = atom("SAVED_PAIRS");
    // The pairs must be on the window before the request, since the owner reads them from there.
    // The length counts atoms, not pairs: two targets give 4.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, atom("ATOM_PAIR"), 32,
                        static_cast<uint32_t>(pairs.size()), pairs.data());
    xcb_convert_selection(connection, window, atom("CLIPBOARD"), atom("MULTIPLE"), property,
                          XCB_CURRENT_TIME);
    xcb_flush(connection);
    const auto event = next(XCB_SELECTION_NOTIFY);
    std::map<xcb_atom_t, std::vector<char>> saved;
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property ==
        XCB_ATOM_NONE)
        return saved;
    // The owner answers in the same property, with XCB_ATOM_NONE in place of the property of each
    // target it refused.
    const std::vector<char> answered = takeProperty(property);
    std::vector<xcb_atom_t> result(answered.size() / sizeof(xcb_atom_t));
    std::memcpy(result.data(), answered.data(), result.size() * sizeof(xcb_atom_t));
    // With A, NONE, B, SAVED_1 only B is saved. The bound i + 1 keeps an odd last atom from being
    // read as half a pair.
    for (std::size_t i = 0; i + 1 < result.size(); i += 2) {
        if (result[i + 1] != XCB_ATOM_NONE)
            saved[result[i]] = takeProperty(result[i + 1]);
    }
    return saved;
}

// Offers exactly the targets held in saved, plus TARGETS itself, so an empty map still gets a
// valid list of one. Other targets are refused.
void serve(const xcb_selection_request_event_t& request,
           const std::map<xcb_atom_t, std::vector<char>>& saved) {
    if (request.target == atom("TARGETS")) {
        std::vector<xcb_atom_t> targets{atom("TARGETS")};
        for (const auto& [target, data] : saved)
            targets.push_back(target);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                            XCB_ATOM_ATOM, 32, static_cast<uint32_t>(targets.size()),
                            targets.data());
        notify(request, request.property);
        return;
    }
    const auto found = saved.find(request.target);
    if (found == saved.end()) {
        notify(request, XCB_ATOM_NONE);
        return;
    }
    // The bytes go back unchanged in one piece, typed with the target's own atom.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                        request.target, 8, static_cast<uint32_t>(found->second.size()),
                        found->second.data());
    notify(request, request.property);
}

// Takes the owner's targets on SAVE_TARGETS and serves them as the owner from then on.
[[noreturn]] void runManager() {
    own(atom("CLIPBOARD_MANAGER"));
    std::printf("ready\n");
    // Stdout into a pipe is block buffered and this process never returns, so without the flush a
    // reader would not see the line.
    std::fflush(stdout);
    std::map<xcb_atom_t, std::vector<char>> saved;
    for (;;) {
        const auto event = next(XCB_SELECTION_REQUEST);
        const auto request = *reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
        // One window holds both selections, so this field tells a paste from a request to the
        // manager.
        if (request.selection == atom("CLIPBOARD")) {
            serve(request, saved);
            continue;
        }
        if (request.target != atom("SAVE_TARGETS")) {
            notify(request, XCB_ATOM_NONE);
            continue;
        }
        // The owner must still be running and answering here, as its data is fetched while its
        // SAVE_TARGETS request is pending.
        const std::vector<char> list = convert(atom("TARGETS"));
        std::vector<xcb_atom_t> offered(list.size() / sizeof(xcb_atom_t));
        std::memcpy(offered.data(), list.data(), offered.size() * sizeof(xcb_atom_t));
        std::vector<xcb_atom_t> wanted;
        for (const xcb_atom_t target : offered) {
            // Only these two formats are kept; a list of TARGETS, UTF8_STRING and others shrinks
            // to UTF8_STRING.
            if (target == atom("image/png") || target == atom("UTF8_STRING"))
                wanted.push_back(target);
        }
        saved = convertAll(wanted);
        // Sent only after the data is copied, because the owner may exit on this answer. A request
        // without a property is answered with its target atom, as XCB_ATOM_NONE would read as a
        // refusal.
        notify(request, request.property == XCB_ATOM_NONE ? request.target : request.property);
        own(atom("CLIPBOARD"));
    }
}

// Without answerTargets, requests are read and dropped. With it, TARGETS promises UTF8_STRING, but
// a request for the text gets no notification, not even a refusal, so the requestor is left
// waiting.
[[noreturn]] void runOwner(bool answerTargets) {
    own(atom("CLIPBOARD"));
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const auto event = next(XCB_SELECTION_REQUEST);
        const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
        if (answerTargets && request.target == atom("TARGETS")) {
            const xcb_atom_t targets[] = {atom("TARGETS"), atom("UTF8_STRING")};
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor,
                                request.property, XCB_ATOM_ATOM, 32, 2, targets);
            notify(request, request.property);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, so the error has to be asked for.
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    // takeProperty depends on these events to follow an INCR transfer; without them it would wait
    // forever. Selection events need no mask.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    if (mode == "manager")
        runManager();
    if (mode == "mute" || mode == "targets-only")
        runOwner(mode == "targets-only");
    // Reached only for a missing or unknown mode, since neither run function returns.
    return 2;
}
