#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/picture.h"

namespace platform {

// What tells one state of a file on disk from another without reading it: a rewrite changes its
// times, a replacement its inode, whichever way it was made.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Nothing when the file does not exist; the file itself is not opened, so a named pipe is no
// matter.
std::optional<FileStamp> fileStamp(const std::string& path);

// Saves the picture as a 24-bit Windows bitmap. The bytes are written beside the target and
// renamed over it, so a failed save (a full disk, a folder that went away) leaves an older file
// of that name as it was.
bool writeBmpFile(const Picture& picture, const std::string& path);

}  // namespace platform
