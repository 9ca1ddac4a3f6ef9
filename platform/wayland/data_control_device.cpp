/*
 * Drives the seat's clipboard through either of two data-control protocols with a single template,
 * each protocol being a struct of types and static calls. Incoming offers are collected with their
 * types until a selection event makes one current; its types then go to the caller's selection
 * handler, and receive() asks that offer for content. In the other direction setSelection()
 * creates a source, and requests for its content go to the send handler. The listeners hold a bare
 * pointer to the device object, so events for its proxies must not be dispatched once it is gone.
 */
#include "platform/wayland/data_control_device.h"

#include <wayland-client.h>

#include <unistd.h>

#include <map>
#include <utility>

#include "ext-data-control-v1-client-protocol.h"
#include "platform/wayland/wayland_connection.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace qtdesk {

namespace {

// The two protocols' calls, for the one implementation below.
struct ExtProtocol {
    using Manager = ext_data_control_manager_v1;
    using Device = ext_data_control_device_v1;
    using Source = ext_data_control_source_v1;
    using Offer = ext_data_control_offer_v1;
    using DeviceListener = ext_data_control_device_v1_listener;
    using SourceListener = ext_data_control_source_v1_listener;
    using OfferListener = ext_data_control_offer_v1_listener;
    static Manager* manager(const WaylandConnection& c) { return c.extDataControl(); }
    static Device* device(Manager* m, wl_seat* seat) {
        return ext_data_control_manager_v1_get_data_device(m, seat);
    }
    static Source* source(Manager* m) { return ext_data_control_manager_v1_create_data_source(m); }
    // listen and destroy are overloaded on the proxy type, so the template can use one name for
    // devices, sources and offers.
    static void listen(Device* d, const DeviceListener* l, void* data) {
        ext_data_control_device_v1_add_listener(d, l, data);
    }
    static void listen(Source* s, const SourceListener* l, void* data) {
        ext_data_control_source_v1_add_listener(s, l, data);
    }
    static void listen(Offer* o, const OfferListener* l, void* data) {
        ext_data_control_offer_v1_add_listener(o, l, data);
    }
    static void offer(Source* s, const char* type) { ext_data_control_source_v1_offer(s, type); }
    static void select(Device* d, Source* s) { ext_data_control_device_v1_set_selection(d, s); }
    static void receive(Offer* o, const char* type, int fd) {
        ext_data_control_offer_v1_receive(o, type, fd);
    }
    static void destroy(Device* d) { ext_data_control_device_v1_destroy(d); }
    static void destroy(Source* s) { ext_data_control_source_v1_destroy(s); }
    static void destroy(Offer* o) { ext_data_control_offer_v1_destroy(o); }
};

// Mirrors ExtProtocol name for name. The template uses both through the same names, so a call
// added to one is needed in the other.
struct WlrProtocol {
    using Manager = zwlr_data_control_manager_v1;
    using Device = zwlr_data_control_device_v1;
    using Source = zwlr_data_control_source_v1;
    using Offer = zwlr_data_control_offer_v1;
    using DeviceListener = zwlr_data_control_device_v1_listener;
    using SourceListener = zwlr_data_control_source_v1_listener;
    using OfferListener = zwlr_data_control_offer_v1_listener;
    static Manager* manager(const WaylandConnection& c) { return c.wlrDataControl(); }
    static Device* device(Manager* m, wl_seat* seat) {
        return zwlr_data_control_manager_v1_get_data_device(m, seat);
    }
    static Source* source(Manager* m) { return zwlr_data_control_manager_v1_create_data_source(m); }
    static void listen(Device* d, const DeviceListener* l, void* data) {
        zwlr_data_control_device_v1_add_listener(d, l, data);
    }
    static void listen(Source* s, const SourceListener* l, void* data) {
        zwlr_data_control_source_v1_add_listener(s, l, data);
    }
    static void listen(Offer* o, const OfferListener* l, void* data) {
        zwlr_data_control_offer_v1_add_listener(o, l, data);
    }
    static void offer(Source* s, const char* type) { zwlr_data_control_source_v1_offer(s, type); }
    static void select(Device* d, Source* s) { zwlr_data_control_device_v1_set_selection(d, s); }
    static void receive(Offer* o, const char* type, int fd) {
        zwlr_data_control_offer_v1_receive(o, type, fd);
    }
    static void destroy(Device* d) { zwlr_data_control_device_v1_destroy(d); }
    static void destroy(Source* s) { zwlr_data_control_source_v1_destroy(s); }
    static void destroy(Offer* o) { zwlr_data_control_offer_v1_destroy(o); }
};

// The proxies held here are owned: each has to be destroyed exactly once, and a member that named
// it must be cleared or replaced. The connection is only referenced and must outlive the device.
template <class P>
class Device : public DataControlDevice {
  public:
    Device(WaylandConnection& connection, typename P::Manager* manager, Events events)
        : connection_(connection),
          manager_(manager),
          events_(std::move(events)),
          device_(P::device(manager, connection.seat())) {
        // libwayland keeps the pointer to the listener and does not copy it, so the table must be
        // static. The handlers stand in the order of the protocol's events.
        static const typename P::DeviceListener listener = {
            &Device::dataOffer, &Device::selected, &Device::finished, &Device::primarySelected};
        // DataControlClipboard calls roundtrip() only after it has stored this device, because its
        // selection handler uses it.
        P::listen(device_, &listener, this);
        connection_.flush();
    }

    ~Device() override {
        // The current offer is in this map as well, so it needs no destroy of its own.
        for (const auto& [offer, types] : offers_)
            P::destroy(offer);
        if (source_)
            P::destroy(source_);
        if (device_)
            P::destroy(device_);
        connection_.flush();
    }

    // The descriptor travels as a duplicate, so the caller's copy stays open until the caller
    // closes it. A reader sees the end of the pipe only when every copy of the write end is
    // closed.
    bool receive(const QByteArray& type, int fd) override {
        if (!current_)
            return false;
        P::receive(current_, type.constData(), fd);
        connection_.flush();
        return true;
    }

    void setSelection(const QList<QByteArray>& types) override {
        // After finished() there is no device left to set a selection on.
        if (!device_)
            return;
        typename P::Source* source = P::source(manager_);
        static const typename P::SourceListener listener = {&Device::send, &Device::cancelled};
        P::listen(source, &listener, this);
        // The types must all be announced before the source is set as the selection; the protocol
        // allows no offers after that.
        for (const QByteArray& type : types)
            P::offer(source, type.constData());
        P::select(device_, source);
        // The compositor cancels the old source as the new one takes its place; its events
        // find it gone.
        if (source_)
            P::destroy(source_);
        source_ = source;
        connection_.flush();
    }

    // True from the moment setSelection() returns, before the compositor has confirmed anything,
    // until cancelled() clears the source. The clipboard relies on this to tell its own
    // selection's echo from another program's.
    bool ownsSelection() const override { return source_ != nullptr; }

  private:
    static Device& self(void* data) { return *static_cast<Device*>(data); }

    static void dataOffer(void* data, typename P::Device*, typename P::Offer* offer) {
        static const typename P::OfferListener listener = {&Device::offered};
        // The type events follow right after the introduction, so the listener has to be in place
        // before this handler returns.
        P::listen(offer, &listener, data);
        // Creates an empty entry, so that an offer is destroyed in the end even if it announces no
        // type.
        self(data).offers_[offer];
    }

    static void offered(void* data, typename P::Offer* offer, const char* type) {
        self(data).offers_[offer].append(QByteArray(type));
    }

    // A null offer means an emptied clipboard: it is not in the map, so the handler gets an empty
    // list. The offer it replaces is dropped first, as nothing can be received from it any more.
    static void selected(void* data, typename P::Device*, typename P::Offer* offer) {
        Device& d = self(data);
        if (d.current_)
            d.drop(d.current_);
        d.current_ = offer;
        const auto found = d.offers_.find(offer);
        // The current offer is set before the handler runs, so a receive() made from there reaches
        // the new selection.
        d.events_.selection(found != d.offers_.end() ? found->second : QList<QByteArray>());
    }

    // The primary selection is not the clipboard: its offers go at once.
    static void primarySelected(void* data, typename P::Device*, typename P::Offer* offer) {
        if (offer)
            self(data).drop(offer);
    }

    // The compositor took the device away (the seat went): no clipboard from now on.
    static void finished(void* data, typename P::Device* device) {
        Device& d = self(data);
        P::destroy(device);
        // Cleared so that the destructor does not destroy the device a second time.
        d.device_ = nullptr;
        if (d.current_)
            d.drop(d.current_);
        // From here receive() returns false.
        d.current_ = nullptr;
    }

    static void send(void* data, typename P::Source* source, const char* type, int fd) {
        Device& d = self(data);
        // A request for a source already replaced: the descriptor is ours once it has arrived, and
        // closing it gives the asking program an end instead of an endless wait.
        if (source != d.source_) {
            ::close(fd);
            return;
        }
        d.events_.send(QByteArray(type), fd);
    }

    static void cancelled(void* data, typename P::Source* source) {
        Device& d = self(data);
        P::destroy(source);
        // Only the source in use is forgotten. If A was replaced by B, a cancel for A must leave B
        // in place.
        if (source == d.source_)
            d.source_ = nullptr;
    }

    // Takes the offer out of the map before destroying it, so the destructor cannot meet a dead
    // proxy. Callers reset current_ themselves.
    void drop(typename P::Offer* offer) {
        offers_.erase(offer);
        P::destroy(offer);
    }

    WaylandConnection& connection_;
    typename P::Manager* manager_;
    Events events_;
    typename P::Device* device_;
    typename P::Source* source_ = nullptr;
    // Null while the clipboard is empty; otherwise the offer that receive() reads from.
    typename P::Offer* current_ = nullptr;
    // The types each offer announced, from its introduction until it goes.
    std::map<typename P::Offer*, QList<QByteArray>> offers_;
};

}  // namespace

// Prefers the ext protocol when both are there. The handlers are moved only into the device that
// is really made.
std::unique_ptr<DataControlDevice> DataControlDevice::create(WaylandConnection& connection,
                                                             Events events) {
    if (!connection.ok() || !connection.seat())
        return nullptr;
    if (ExtProtocol::Manager* manager = ExtProtocol::manager(connection))
        return std::make_unique<Device<ExtProtocol>>(connection, manager, std::move(events));
    if (WlrProtocol::Manager* manager = WlrProtocol::manager(connection))
        return std::make_unique<Device<WlrProtocol>>(connection, manager, std::move(events));
    return nullptr;
}

}  // namespace qtdesk
