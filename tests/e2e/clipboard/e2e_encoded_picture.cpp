// A picture the program holds on the real clipboard, pasted by another program (xclip) while
// its PNG is still being encoded: the program's event loop goes on, other requests (what the
// clipboard holds, the BMP) are answered meanwhile, and the paste gets the whole picture once it
// is encoded.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <chrono>
#include <future>

#include "platform/qt/clipboard/clipboard_offer.h"
#include "platform/x11/x_selection_owner.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

// Noise, large enough that its pieces travel by INCR.
QImage noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

// xclip pasting the target, started now; the event loop of this process serves it.
std::unique_ptr<QProcess> startPaste(const QString& target) {
    auto xclip = std::make_unique<QProcess>();
    xclip->start(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                  target, QStringLiteral("-o")});
    return xclip;
}

// Runs the event loop until the paste has ended; its output.
QByteArray finish(QProcess& xclip) {
    QElapsedTimer clock;
    clock.start();
    while (xclip.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
        QCoreApplication::processEvents();
        xclip.waitForFinished(5);
    }
    return xclip.readAllStandardOutput();
}

TEST(EncodedPictureTest, APasteDuringTheEncodingIsAnsweredOnceItIsDoneAndTheLoopGoesOn) {
    XSession session;
    guiApplication();
    const QImage picture = noise(800, 600);
    // The encoding ends only when the test lets it, or when the test has long failed.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    const auto slowPng = [released](const QImage& image) {
        released.wait_for(std::chrono::minutes(1));
        return qtdesk::ClipboardOffer::clipboardPng(image);
    };
    qtdesk::XSelectionOwner owner;
    ASSERT_TRUE(
        owner.own(std::make_shared<qtdesk::ClipboardOffer>(picture, std::nullopt, slowPng)));

    const auto png = startPaste(QStringLiteral("image/png"));
    // While that paste waits, the loop runs: other requests are answered.
    const auto targets = startPaste(QStringLiteral("TARGETS"));
    EXPECT_TRUE(finish(*targets).contains("image/png"));
    const auto bmp = startPaste(QStringLiteral("image/bmp"));
    EXPECT_EQ(QImage::fromData(finish(*bmp), "BMP").convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(png->state(), QProcess::Running) << "the PNG was pasted before it was encoded";

    release.set_value();
    EXPECT_EQ(QImage::fromData(finish(*png), "PNG").convertToFormat(QImage::Format_RGB32), picture);
}

}  // namespace
