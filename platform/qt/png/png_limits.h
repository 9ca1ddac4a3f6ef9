#pragma once

#include <QImageReader>
#include <cstdint>

namespace qtdesk::png {

// True when a picture of that size and that many bytes a pixel fits in what Qt's image readers
// are allowed to allocate.
inline bool withinAllocationLimit(std::uint32_t width, std::uint32_t height, int bytesPerPixel) {
    constexpr std::uint64_t kMebibyte = 1024 * 1024;
    const int limit = QImageReader::allocationLimit();
    const std::uint64_t bytes =
        std::uint64_t{width} * height * static_cast<std::uint64_t>(bytesPerPixel);
    return limit <= 0 || bytes <= static_cast<std::uint64_t>(limit) * kMebibyte;
}

}  // namespace qtdesk::png
