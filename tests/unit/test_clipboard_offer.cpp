#include <gtest/gtest.h>

#include <QImage>
#include <QThreadPool>
#include <atomic>
#include <optional>

#include "platform/qt/clipboard/clipboard_offer.h"

namespace {

TEST(ClipboardOffer, ThePictureIsEncodedAsPngOnlyWhenFirstAskedForAndOnlyOnce) {
    QImage picture(90, 70, QImage::Format_RGB32);
    picture.fill(0xff336699u);
    std::atomic<int> encoded = 0;
    const auto countingPng = [&encoded](const QImage& image) {
        ++encoded;
        return qtdesk::ClipboardOffer::clipboardPng(image);
    };
    qtdesk::ClipboardOffer offer(picture, std::nullopt, countingPng);
    EXPECT_TRUE(offer.targets().contains("image/png"));
    EXPECT_FALSE(offer.bytes("image/bmp").value_or(QByteArray()).isEmpty());
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(encoded, 0) << "a picture nobody pasted as PNG was encoded";

    offer.bytes("image/png");
    QThreadPool::globalInstance()->waitForDone();
    const std::optional<QByteArray> png = offer.bytes("image/png");
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(offer.bytes("image/png"), png);
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(encoded, 1);
}

}  // namespace
