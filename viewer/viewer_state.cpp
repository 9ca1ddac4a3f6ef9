/*
 * Keeps the viewer's shared state in memory; the slot accessors index fixed arrays through at(),
 * which also rejects -1, since the cast makes it a huge index.
 */
#include "viewer/viewer_state.h"

#include <cstddef>
#include <utility>

namespace viewer {

void ViewerState::setSettings(ViewerSettings settings) {
    settings_ = std::move(settings);
}

// The reference follows later setSlotPath calls for this slot; copy it to keep the old path.
const std::string& ViewerState::slotPath(int slot) const {
    return slotPath_.at(static_cast<std::size_t>(slot));
}

void ViewerState::setSlotPath(int slot, std::string path) {
    slotPath_.at(static_cast<std::size_t>(slot)) = std::move(path);
}

const SavedRect& ViewerState::savedFrameRect(int slot) const {
    return savedFrameRect_.at(static_cast<std::size_t>(slot));
}

void ViewerState::setSavedFrameRect(int slot, const SavedRect& rect) {
    savedFrameRect_.at(static_cast<std::size_t>(slot)) = rect;
}

}  // namespace viewer
