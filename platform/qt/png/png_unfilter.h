#pragma once

#include <cstddef>
#include <cstdint>

namespace qtdesk::png {

// Undoes the filter of a stretch of one row of 8-bit pixels of 3 or 4 bytes, in place: `row` and
// `up` are the row's bytes after its filter byte and the row above, already undone (zeros for the
// first); the bytes from `begin` (a pixel's first) to `end` are undone, those before `begin`
// already are. False for a filter that does not exist.
bool unfilterStretch(int filter, std::uint8_t* row, const std::uint8_t* up, std::size_t begin,
                     std::size_t end, int bytesPerPixel);

}  // namespace qtdesk::png
