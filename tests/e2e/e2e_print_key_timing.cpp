#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_test_client.h"

namespace {

using namespace e2e;

constexpr int kRuns = 9;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Measures, on a 1920 x 1080 screen, how long a Print press takes to put the screen on the
// clipboard, beside a plain grab of the same area by Qt in this process.
TEST(PrintKeyTimingTest, PrintToClipboardBesideAPlainGrab) {
    XSession session(1920, 1080, 24);
    XTestClient client;
    client.paintRoot([](int x, int y) { return static_cast<std::uint32_t>(x << 8 ^ y); });
    ProgramFolder folder;
    folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
    auto grabbit = folder.start(QStringLiteral("grabbit"));
    ASSERT_TRUE(waitForWindow(QStringLiteral("^GRABBIT W95 and NT$")));

    std::vector<double> press;
    int lostPresses = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Another owner first, so that each press makes a change of its own; once grabbit has
        // captured that text it has finished with the picture before (saving it), and is idle.
        const QByteArray text = "between presses " + QByteArray::number(run);
        setClipboardText(text);
        ASSERT_TRUE(waitUntil(
            [&] { return folder.read(QStringLiteral("screen.TXT")).contains(text + "\r\n"); }));
        double seconds = client.timePrintToClipboard(false, 10);
        // This is a measurement: the capture itself is proven by the bitmap end-to-end tests.
        // One press that a loaded machine loses is pressed again and counted; a second fails.
        if (seconds <= 0 && ++lostPresses == 1) {
            std::printf("run %d: Print changed nothing; pressed again\n", run);
            seconds = client.timePrintToClipboard(false, 10);
        }
        ASSERT_GT(seconds, 0) << "run " << run << ": Print changed nothing";
        press.push_back(seconds * 1000);
    }
    std::vector<double> grab;
    screenshot();
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QImage image = screenshot();
        grab.push_back(timer.nsecsElapsed() / 1e6);
        ASSERT_EQ(image.size(), QSize(1920, 1080));
    }
    const double pressMs = median(press);
    const double grabMs = median(grab);
    std::printf("Print to clipboard, 1920x1080: median %.1f ms over %d runs\n", pressMs, kRuns);
    std::printf("QScreen::grabWindow, 1920x1080: median %.1f ms over %d runs\n", grabMs, kRuns);
    std::printf("ratio: %.2f\n", pressMs / grabMs);
    grabbit->kill();
    grabbit->waitForFinished();
}

}  // namespace
