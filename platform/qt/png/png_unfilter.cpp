#include "platform/qt/png/png_unfilter.h"

#include <cstdlib>

namespace qtdesk::png {

namespace {

// The neighbour Paeth predicts from, chosen without branches.
int paeth(int left, int up, int upLeft) {
    const int p = up - upLeft;
    const int q = left - upLeft;
    const int toLeft = std::abs(p);
    const int toUp = std::abs(q);
    const int toUpLeft = std::abs(p + q);
    const int upOrUpLeft = toUp <= toUpLeft ? up : upLeft;
    return toLeft <= toUp && toLeft <= toUpLeft ? left : upOrUpLeft;
}

// The pixel just undone and the one above it stay in registers as the next one's neighbours: each
// channel is a chain of its own, and the chains run side by side. This loop is most of the
// reading.
template <int bpp>
void unpaeth(std::uint8_t* row, const std::uint8_t* up, std::size_t begin, std::size_t end) {
    int left[bpp] = {};
    int upLeft[bpp] = {};
    if (begin > 0) {
        for (std::size_t c = 0; c < bpp; ++c) {
            left[c] = row[begin - bpp + c];
            upLeft[c] = up[begin - bpp + c];
        }
    }
    for (std::size_t i = begin; i < end; i += bpp) {
        for (std::size_t c = 0; c < bpp; ++c) {
            const int above = up[i + c];
            const int value = (row[i + c] + paeth(left[c], above, upLeft[c])) & 0xff;
            row[i + c] = static_cast<std::uint8_t>(value);
            left[c] = value;
            upLeft[c] = above;
        }
    }
}

template <int bpp>
bool unfilter(int filter, std::uint8_t* row, const std::uint8_t* up, std::size_t begin,
              std::size_t end) {
    constexpr std::size_t n = bpp;
    // The first pixel of the row has no left neighbour: it counts as zeros.
    const std::size_t second = begin == 0 ? n : begin;
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = second; i < end; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - n]);
            return true;
        case 2:
            for (std::size_t i = begin; i < end; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + up[i]);
            return true;
        case 3:
            for (std::size_t i = begin; i < second; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + (up[i] >> 1));
            for (std::size_t i = second; i < end; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - n] + up[i]) >> 1));
            return true;
        case 4:
            unpaeth<bpp>(row, up, begin, end);
            return true;
        default:
            return false;
    }
}

}  // namespace

bool unfilterStretch(int filter, std::uint8_t* row, const std::uint8_t* up, std::size_t begin,
                     std::size_t end, int bytesPerPixel) {
    return bytesPerPixel == 4 ? unfilter<4>(filter, row, up, begin, end)
                              : unfilter<3>(filter, row, up, begin, end);
}

}  // namespace qtdesk::png
