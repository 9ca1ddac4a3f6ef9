#include <gtest/gtest.h>

#include <QImage>
#include <QThreadPool>
#include <atomic>
#include <optional>

#include "platform/qt/clipboard/clipboard_offer.h"

namespace {

QImage filled(QRgb colour) {
    QImage picture(90, 70, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The picture's PNG as another program pastes it, once the encoding is done.
std::optional<QByteArray> pastedPng(qtdesk::ClipboardOffer& offer) {
    offer.bytes("image/png");
    QThreadPool::globalInstance()->waitForDone();
    return offer.bytes("image/png");
}

TEST(ClipboardOffer, APngIsMadeOnceAndOnlyWhenAskedForUnlessThePictureBeforeWasPastedAsPng) {
    std::atomic<int> encoded = 0;
    const auto countingPng = [&encoded](const QImage& image) {
        ++encoded;
        return qtdesk::ClipboardOffer::clipboardPng(image);
    };
    const auto encodedByNow = [&encoded] {
        QThreadPool::globalInstance()->waitForDone();
        return encoded.load();
    };

    qtdesk::ClipboardOffer first(filled(0xff336699u), std::nullopt, countingPng);
    EXPECT_TRUE(first.targets().contains("image/png"));
    EXPECT_FALSE(first.bytes("image/bmp").value_or(QByteArray()).isEmpty());
    EXPECT_EQ(encodedByNow(), 0) << "a picture nobody pasted as PNG was encoded";
    const std::optional<QByteArray> png = pastedPng(first);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32),
              filled(0xff336699u));
    EXPECT_EQ(first.bytes("image/png"), png);
    EXPECT_EQ(encodedByNow(), 1);

    // The first was pasted as PNG: the next is encoded ahead, and a paste gets those bytes.
    qtdesk::ClipboardOffer second(filled(0xff00ff00u), std::nullopt, countingPng);
    EXPECT_EQ(encodedByNow(), 2);
    EXPECT_EQ(QImage::fromData(pastedPng(second).value_or(QByteArray()), "PNG")
                  .convertToFormat(QImage::Format_RGB32),
              filled(0xff00ff00u));
    EXPECT_EQ(encodedByNow(), 2);

    // The second was pasted too, so the third is encoded ahead; nobody pastes the third, so the
    // fourth waits for a request again.
    qtdesk::ClipboardOffer third(filled(0xffff0000u), std::nullopt, countingPng);
    EXPECT_EQ(encodedByNow(), 3);
    qtdesk::ClipboardOffer fourth(filled(0xff0000ffu), std::nullopt, countingPng);
    EXPECT_EQ(encodedByNow(), 3);
}

}  // namespace
