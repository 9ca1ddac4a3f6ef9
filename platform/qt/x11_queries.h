#pragma once

#include <QRect>
#include <optional>
#include <vector>

#include "common/palette.h"

namespace qtdesk {

// The on-screen rectangle of the window the window manager reports active (_NET_ACTIVE_WINDOW),
// with its frame where the manager tells its extents; nothing when no window is active.
std::optional<QRect> activeWindowRect();

// True on X11 when no program owns the CLIPBOARD selection, as after it was cleared.
bool clipboardWithoutOwner();

// The first `count` entries of the screen's default colour map.
std::vector<common::Rgb> systemColours(int count);

}  // namespace qtdesk
