#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include "platform/qt/clipboard/clipboard_data.h"

namespace {

// The headers of a Windows bitmap file that declares the size and holds no pixels, as the start
// of one too large to decode.
QByteArray bmpHeader(qint32 width, qint32 height) {
    // The file header takes 14 bytes and the info header 40, so pixel data would begin at byte 54.
    QByteArray bytes(54, '\0');
    char* b = bytes.data();
    b[0] = 'B';
    b[1] = 'M';
    // Multiplied in 64 bits so that large sizes do not overflow: 20000 x 20000 x 4 + 54 =
    // 1600000054 bytes.
    qToLittleEndian(static_cast<quint32>(54 + qint64{width} * height * 4), b + 2);
    qToLittleEndian(quint32{54}, b + 10);
    qToLittleEndian(quint32{40}, b + 14);
    qToLittleEndian(width, b + 18);
    qToLittleEndian(height, b + 22);
    qToLittleEndian(quint16{1}, b + 26);
    qToLittleEndian(quint16{32}, b + 28);
    return bytes;
}

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(ClipboardData, APictureThatCannotBeDecodedIsStillKnownByItsDeclaredSize) {
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::red);
    const struct {
        const char* what;
        QByteArray bytes;
        bool decoded;
        QSize size;
    } cases[] = {
        {"a picture that fits", pngOf(small), true, QSize(3, 2)},
        {"one too large to decode", bmpHeader(20000, 20000), false, QSize(20000, 20000)},
        {"bytes that are no picture", QByteArray("no picture at all"), false, QSize()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!qtdesk::clipboardPicture(c.bytes).isNull(), c.decoded);
        EXPECT_EQ(qtdesk::clipboardPictureSize(c.bytes), c.size);
    }
}

}  // namespace
