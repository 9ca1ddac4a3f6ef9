#include "platform/qt/png/png_rows.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/qt/png/png_unfilter.h"

namespace qtdesk::png {

namespace {

// Strips narrower than this, or pictures smaller, cost more to hand out than they save.
constexpr int kNarrowestStrip = 256;
constexpr qint64 kSmallestSplitPicture = 512 * 1024;
constexpr unsigned kMostStrips = 4;

// The shared state of one picture's strips. The stretch of a row in strip k needs the stretch
// above it and the last pixel left of it, in strip k - 1: each strip follows the one on its left
// a row behind, and says how many rows it has undone.
struct Strips {
    std::uint8_t* rows;
    std::size_t stride;
    int bpp;
    int width;
    int height;
    uchar* lines;
    qsizetype bytesPerLine;
    std::vector<std::uint8_t> zeros;
    std::vector<std::atomic<int>> undone;
    std::atomic<bool> failed = false;
};

void waitForRow(std::atomic<int>& undone, int row) {
    for (int seen = undone.load(std::memory_order_acquire); seen <= row;
         seen = undone.load(std::memory_order_acquire))
        undone.wait(seen, std::memory_order_acquire);
}

void pack(const std::uint8_t* p, int bpp, QRgb* line, int from, int to) {
    p += static_cast<std::ptrdiff_t>(from) * bpp;
    if (bpp == 4) {
        for (int x = from; x < to; ++x, p += 4)
            line[x] = qRgba(p[0], p[1], p[2], p[3]);
    } else {
        for (int x = from; x < to; ++x, p += 3)
            line[x] = qRgb(p[0], p[1], p[2]);
    }
}

void runStrip(Strips& s, int strip, int count) {
    const int from = static_cast<int>(qint64{s.width} * strip / count);
    const int to = static_cast<int>(qint64{s.width} * (strip + 1) / count);
    const auto begin = static_cast<std::size_t>(from) * static_cast<std::size_t>(s.bpp);
    const auto end = static_cast<std::size_t>(to) * static_cast<std::size_t>(s.bpp);
    for (int y = 0; y < s.height && !s.failed.load(std::memory_order_relaxed); ++y) {
        if (strip > 0)
            waitForRow(s.undone[static_cast<std::size_t>(strip - 1)], y);
        std::uint8_t* row = s.rows + s.stride * static_cast<std::size_t>(y);
        const std::uint8_t* up = y > 0 ? row - s.stride + 1 : s.zeros.data();
        if (!unfilterStretch(row[0], row + 1, up, begin, end, s.bpp)) {
            s.failed = true;
            break;
        }
        pack(row + 1, s.bpp, reinterpret_cast<QRgb*>(s.lines + s.bytesPerLine * y), from, to);
        std::atomic<int>& mine = s.undone[static_cast<std::size_t>(strip)];
        mine.store(y + 1, std::memory_order_release);
        mine.notify_all();
    }
    // A strip that stops early lets those on its right run out.
    std::atomic<int>& mine = s.undone[static_cast<std::size_t>(strip)];
    mine.store(s.height, std::memory_order_release);
    mine.notify_all();
}

int stripCount(int width, int height) {
    if (qint64{width} * height < kSmallestSplitPicture)
        return 1;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostStrips);
    return std::clamp(width / kNarrowestStrip, 1, static_cast<int>(threads));
}

}  // namespace

bool undoRows(std::uint8_t* rows, std::size_t stride, int bytesPerPixel, QImage& image) {
    const int count = stripCount(image.width(), image.height());
    Strips strips{rows, stride, bytesPerPixel, image.width(), image.height(),
                  // Taken once here: the strips' threads write the lines without asking the image.
                  image.bits(), image.bytesPerLine(), std::vector<std::uint8_t>(stride - 1),
                  std::vector<std::atomic<int>>(static_cast<std::size_t>(count))};
    {
        std::vector<std::jthread> helpers;
        for (int strip = 1; strip < count; ++strip)
            helpers.emplace_back([&strips, strip, count] { runStrip(strips, strip, count); });
        runStrip(strips, 0, count);
    }
    return !strips.failed;
}

}  // namespace qtdesk::png
