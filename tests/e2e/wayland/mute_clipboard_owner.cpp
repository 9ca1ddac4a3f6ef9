// Plays a Wayland program that takes the clipboard and then never answers a paste: it offers
// text and a picture through data control and keeps every pipe it is given open without writing.
// Prints "ready" once the clipboard is its own, "asked" when a paste asks it for its content and
// "released" when every reader of those pipes has given up; runs until it is ended.
#include <wayland-client.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace {

wl_seat* seat = nullptr;
zwlr_data_control_manager_v1* manager = nullptr;
std::vector<int> heldOpen;

void global(void*, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
}

void globalRemove(void*, wl_registry*, std::uint32_t) {}

void say(const char* word) {
    std::puts(word);
    std::fflush(stdout);
}

void send(void*, zwlr_data_control_source_v1*, const char*, int fd) {
    heldOpen.push_back(fd);
    say("asked");
}

void cancelled(void*, zwlr_data_control_source_v1*) {}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return 1;
    const wl_registry_listener registryListener = {global, globalRemove};
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!seat || !manager)
        return 1;
    zwlr_data_control_device_v1* device =
        zwlr_data_control_manager_v1_get_data_device(manager, seat);
    zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(manager);
    const zwlr_data_control_source_v1_listener sourceListener = {send, cancelled};
    zwlr_data_control_source_v1_add_listener(source, &sourceListener, nullptr);
    for (const char* type : {"text/plain;charset=utf-8", "UTF8_STRING", "image/png"})
        zwlr_data_control_source_v1_offer(source, type);
    zwlr_data_control_device_v1_set_selection(device, source);
    wl_display_roundtrip(display);
    say("ready");
    for (;;) {
        wl_display_flush(display);
        std::vector<pollfd> fds = {{wl_display_get_fd(display), POLLIN, 0}};
        for (const int fd : heldOpen)
            fds.push_back({fd, 0, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0)
            return 1;
        if ((fds[0].revents & POLLIN) && wl_display_dispatch(display) < 0)
            return 0;
        // A write end whose reader is gone reports an error.
        bool closedAny = false;
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents & (POLLERR | POLLHUP)) {
                ::close(fds[i].fd);
                heldOpen.erase(std::find(heldOpen.begin(), heldOpen.end(), fds[i].fd));
                closedAny = true;
            }
        }
        if (closedAny && heldOpen.empty())
            say("released");
    }
}
