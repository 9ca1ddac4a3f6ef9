#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_service.h"
#include "platform/picture.h"
#include "platform/picture_file.h"
#include "viewer/browser_window.h"

namespace viewer {

// The pictures the slots show, read beside the window and kept so that a layout pass refits the
// frames without reading a file: each slot's picture as it was read, under the file's path and
// its stamp on disk. A file rewritten or replaced since is read again; one that could not be read
// is kept as such, so a bad file costs its reading once, not at every resize. A slot placed again
// while its read runs drops that read: the newer file wins.
class SlotPictures {
  public:
    // Gets a slot's picture once it is read, nullptr for a file that is no picture.
    using Ready = std::function<void(int slot, const platform::Picture& picture)>;

    SlotPictures(platform::Files& files, Ready ready);

    // Reads the file for the slot, whatever was kept.
    void read(int slot, const std::string& path, platform::Files::ShownSize shown);
    // The slot's picture kept while the slot's path and its file are unchanged. Otherwise nothing
    // yet: a read starts, unless one of that file is under way, and its picture comes through
    // `ready`.
    std::optional<platform::Picture> current(int slot, const std::string& path,
                                             platform::Files::ShownSize shown);
    // The slot's picture goes, and a read under way for it with it.
    void forget(int slot);

  private:
    struct Kept {
        bool held = false;
        std::string path;
        std::optional<platform::FileStamp> stamp;
        platform::Picture picture;
        std::unique_ptr<platform::Files::PictureRequest> reading;
    };
    platform::Files& files_;
    Ready ready_;
    std::array<Kept, BrowserWindow::kSlots> kept_;
};

}  // namespace viewer
