#pragma once

#include <QMargins>
#include <QRect>
#include <optional>
#include <vector>

#include "common/palette.h"

namespace qtdesk {

// The on-screen rectangle of the window the window manager reports active (_NET_ACTIVE_WINDOW),
// with its frame where the manager tells its extents; nothing when no window is active.
std::optional<QRect> activeWindowRect();

// The window with the keyboard focus (XGetInputFocus); nothing without an X display.
std::optional<unsigned long> inputFocus();

// True on X11 when no program owns the CLIPBOARD selection, as after it was cleared.
bool clipboardWithoutOwner();

// The frame that the window manager put around a top-level window (_NET_FRAME_EXTENTS); nothing
// while it has none.
std::optional<QMargins> frameExtents(unsigned long window);
// True when a window manager runs on the screen (_NET_SUPPORTING_WM_CHECK names a live window
// that names itself).
bool windowManagerRuns();
// The first `count` entries of the screen's default colour map.
std::vector<common::Rgb> systemColours(int count);

}  // namespace qtdesk
