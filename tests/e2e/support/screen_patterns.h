#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <optional>

#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/x_test_client.h"

namespace e2e {

// Every pixel of the root pattern tells where it is on the screen.
inline std::uint32_t rootPattern(int x, int y) {
    return static_cast<std::uint32_t>((x & 0xff) << 16 | (y & 0xff) << 8 | (x >> 8) << 4 |
                                      (y >> 8));
}

// A pattern that differs from the root's at every place, for windows shown above it.
inline std::uint32_t windowPattern(int x, int y) {
    return 0x800000u | rootPattern(y, x);
}

// The first pixel where the picture differs from the expected colours, or nothing.
inline std::optional<QPoint> firstDifference(const QImage& image, const Pattern& expected) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffff) != expected(x, y))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// The first pixel where two pictures differ; (-1, -1) when their sizes do.
inline std::optional<QPoint> firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return QPoint(-1, -1);
    return firstDifference(a, [&](int x, int y) { return b.pixel(x, y) & 0xffffff; });
}

// A suite whose screen shows the root pattern wherever no window covers it, with a connection of
// the test's own to draw and look.
class PatternedDesktopTest : public DesktopTest {
  protected:
    static void SetUpTestSuite() {
        DesktopTest::SetUpTestSuite();
        client = new XTestClient();
        client->paintRoot(rootPattern);
    }
    static void TearDownTestSuite() {
        delete client;
        client = nullptr;
        DesktopTest::TearDownTestSuite();
    }

    static inline XTestClient* client = nullptr;
};

}  // namespace e2e
