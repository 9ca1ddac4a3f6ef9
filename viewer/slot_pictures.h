#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/picture.h"
#include "platform/picture_file.h"
#include "viewer/browser_window.h"

namespace viewer {

// The pictures the slots show, kept so that a layout pass refits the frames without reading a
// file: each slot's picture as it was read, under the file's path and its stamp on disk. A file
// rewritten or replaced since is read again; one that could not be read is kept as such, so a bad
// file costs its reading once, not at every resize.
class SlotPictures {
  public:
    // Reads the picture of a file, by its name as found on disk; nullptr when it is none.
    using Reader = std::function<platform::Picture(const std::string& resolvedPath)>;

    // Reads the file for the slot, whatever was kept.
    platform::Picture read(int slot, const std::string& path, const Reader& reader);
    // The slot's picture: the one kept while the slot's path and its file are unchanged,
    // otherwise read afresh.
    platform::Picture current(int slot, const std::string& path, const Reader& reader);
    void forget(int slot);

  private:
    struct Kept {
        bool held = false;
        std::string path;
        std::optional<platform::FileStamp> stamp;
        platform::Picture picture;
    };
    std::array<Kept, BrowserWindow::kSlots> kept_;
};

}  // namespace viewer
