#include "viewer/slot_pictures.h"

#include <utility>

#include "common/files.h"

namespace viewer {

SlotPictures::SlotPictures(platform::Files& files, Ready ready)
    : files_(files), ready_(std::move(ready)) {}

void SlotPictures::read(int slot, const std::string& path, platform::Files::ShownSize shown) {
    Kept& kept = kept_.at(static_cast<std::size_t>(slot));
    const std::string resolved = common::resolveName(path);
    // Dropped first: an older read of the slot never delivers after this one starts.
    kept = Kept{};
    kept.path = path;
    // Stamped before reading: a change while it is read shows as a change at the next pass.
    kept.stamp = platform::fileStamp(resolved);
    std::unique_ptr<platform::Files::PictureRequest> request = files_.requestShownPicture(
        resolved, std::move(shown), [this, slot](const platform::Picture& picture) {
            Kept& done = kept_.at(static_cast<std::size_t>(slot));
            done.picture = picture;
            done.held = true;
            ready_(slot, picture);
        });
    // A read delivered at once may have been replaced from its own delivery.
    if (kept.path == path && !kept.reading)
        kept.reading = std::move(request);
}

std::optional<platform::Picture> SlotPictures::current(int slot, const std::string& path,
                                                       platform::Files::ShownSize shown) {
    const Kept& kept = kept_.at(static_cast<std::size_t>(slot));
    if (kept.path == path && kept.stamp == platform::fileStamp(common::resolveName(path))) {
        if (kept.held)
            return kept.picture;
        if (kept.reading)
            return std::nullopt;
    }
    read(slot, path, std::move(shown));
    return std::nullopt;
}

void SlotPictures::forget(int slot) {
    kept_.at(static_cast<std::size_t>(slot)) = Kept{};
}

}  // namespace viewer
