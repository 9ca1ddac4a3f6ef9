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

bool isFolder(const std::string& path);

}  // namespace common
