#include "platform/qt/clipboard/clipboard_data.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/qt/pictures/byte_view.h"
#include "platform/qt/pictures/dib_image.h"

namespace qtdesk {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;

void put16(char*& at, quint16 value) {
    qToLittleEndian(value, at);
    at += 2;
}

void put32(char*& at, quint32 value) {
    qToLittleEndian(value, at);
    at += 4;
}

}  // namespace

const QList<QByteArray>& clipboardTextTargets() {
    static const QList<QByteArray> targets = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING"};
    return targets;
}

const QList<QByteArray>& clipboardPictureTargets() {
    static const QList<QByteArray> targets = {"image/png", "image/bmp", "image/x-bmp"};
    return targets;
}

std::string clipboardText(const QByteArray& target, const QByteArray& bytes) {
    QByteArray text = bytes;
    while (text.endsWith('\0'))
        text.chop(1);
    const QString decoded =
        target == "STRING" ? QString::fromLatin1(text) : QString::fromUtf8(text);
    return decoded.toStdString();
}

QImage clipboardPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

QSize clipboardPictureSize(const QByteArray& bytes) {
    // A bitmap file's header is read here: Qt's reader tells a bitmap's size only by reading
    // it whole. Other formats say it from their headers.
    constexpr qsizetype kBmpFileHeader = 14;
    if (bytes.startsWith("BM")) {
        const ByteView view(bytes);
        const std::optional<DibSize> size =
            dibSize(view.mid(kBmpFileHeader, view.size() - kBmpFileHeader));
        constexpr qint64 kLargestSide = std::numeric_limits<int>::max();
        if (!size || size->width > kLargestSide || size->height > kLargestSide)
            return {};
        return QSize(static_cast<int>(size->width), static_cast<int>(size->height));
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

QByteArray bmpFileBytes(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const qsizetype rowBytes = qsizetype{image.width()} * 4;
    const qsizetype pixelBytes = rowBytes * image.height();
    const qsizetype headers = kFileHeaderBytes + kInfoHeaderBytes;
    if (image.isNull() || headers + pixelBytes > 0xffffffffLL)
        return {};
    QByteArray bytes(headers + pixelBytes, Qt::Uninitialized);
    char* at = bytes.data();
    put16(at, 0x4d42);  // "BM"
    put32(at, static_cast<quint32>(bytes.size()));
    put32(at, 0);
    put32(at, static_cast<quint32>(headers));
    put32(at, kInfoHeaderBytes);
    put32(at, static_cast<quint32>(image.width()));
    // A negative height stores the rows from the top, as Qt keeps them.
    put32(at, static_cast<quint32>(-image.height()));
    put16(at, 1);
    put16(at, 32);
    put32(at, 0);  // BI_RGB
    put32(at, static_cast<quint32>(pixelBytes));
    put32(at, 3780);  // 96 dots per inch
    put32(at, 3780);
    put32(at, 0);
    put32(at, 0);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(at, image.constScanLine(y), static_cast<std::size_t>(rowBytes));
        at += rowBytes;
    }
    return bytes;
}

}  // namespace qtdesk
