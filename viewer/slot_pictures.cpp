#include "viewer/slot_pictures.h"

#include "common/files.h"

namespace viewer {

platform::Picture SlotPictures::read(int slot, const std::string& path, const Reader& reader) {
    Kept& kept = kept_.at(static_cast<std::size_t>(slot));
    const std::string resolved = common::resolveName(path);
    // Stamped before reading: a change while it is read shows as a change at the next pass.
    kept.stamp = platform::fileStamp(resolved);
    kept.picture = reader(resolved);
    kept.path = path;
    kept.held = true;
    return kept.picture;
}

platform::Picture SlotPictures::current(int slot, const std::string& path, const Reader& reader) {
    const Kept& kept = kept_.at(static_cast<std::size_t>(slot));
    if (kept.held && kept.path == path &&
        kept.stamp == platform::fileStamp(common::resolveName(path)))
        return kept.picture;
    return read(slot, path, reader);
}

void SlotPictures::forget(int slot) {
    kept_.at(static_cast<std::size_t>(slot)) = Kept{};
}

}  // namespace viewer
