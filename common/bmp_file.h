#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace common {

// How a bitmap file stores its pixels:
// - Bits24: rows from the bottom up, each padded to four bytes, alpha dropped: the layout every
//   BMP reader opens, which the picture files are saved in.
// - Bits32: rows from the top (a negative height), alpha kept: the clipboard's bitmap, written in
//   the order its image holds the rows.
enum class BmpDepth { Bits24, Bits32 };

// The size of the Windows bitmap file (an info header, no compression, no colour table) of a
// picture; nothing for a negative side, or when the file would pass the 4 GiB its header can
// state.
std::optional<std::size_t> bmpFileSize(int width, int height, BmpDepth depth);

// Writes that file of the pixels, 0xAARRGGBB row by row from the top, into `file`, which holds
// bmpFileSize bytes: a caller's own buffer takes it without a copy. False when the pixels do not
// fill the size or `file` is not the file's size.
bool writeBmp(int width, int height, std::span<const std::uint32_t> pixels, BmpDepth depth,
              std::span<char> file);

// The same file as a string; nothing where writeBmp would fail.
std::optional<std::string> encodeBmp(int width, int height, std::span<const std::uint32_t> pixels,
                                     BmpDepth depth);

}  // namespace common
