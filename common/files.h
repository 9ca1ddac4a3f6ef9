#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

inline constexpr const char* kCrLf = "\r\n";

// A path resolved in its folder without regard to case: the exact name when it exists, else the
// first entry of the folder that matches ignoring case, else the path unchanged. Each folder
// component is resolved the same way.
std::string resolveName(const std::string& path);

// Reads a whole regular file of at most maxBytes; nothing when it cannot be read, is larger, or
// is no regular file. A FIFO, a device or a folder of that name is never opened for reading, so
// no reader waits on one.
std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes = 1 << 20);

// Splits text into lines ended by LF or CR LF; a last line without an end is kept.
std::vector<std::string> splitLines(std::string_view text);

// The size of a file, or nothing when it cannot be read.
std::optional<std::uint64_t> fileSize(const std::string& path);

bool removeFile(const std::string& path);

// Deletes one file, resolved without regard to case; a link is deleted itself, never what it
// points to, and a folder is refused. Nothing when it is gone or never was; the system's reason
// when it is still there.
std::optional<std::string> deleteFile(const std::string& path);
// The same for a path that names the entry exactly, as resolved already.
std::optional<std::string> deleteExactFile(const std::string& path);

// True when the name is taken in its folder, by a file, a folder or a link that leads nowhere.
bool fileExists(const std::string& path);

bool isFolder(const std::string& path);

}  // namespace common
