#include "platform/qt/clipboard/clipboard_data.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "common/bmp_file.h"
#include "platform/qt/pictures/byte_view.h"
#include "platform/qt/pictures/dib_image.h"
#include "platform/qt/png/png_reader.h"

namespace qtdesk {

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
    if (png::isPng(bytes))
        return png::readPng(bytes);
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
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // The encoder reads rows that follow each other: an image over lines wider than its pixels
    // is copied into one of its own first.
    if (image.bytesPerLine() != qsizetype{image.width()} * 4)
        image = image.copy();
    const std::span<const std::uint32_t> pixels(
        reinterpret_cast<const std::uint32_t*>(image.constBits()),
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    constexpr common::BmpDepth kDepth = common::BmpDepth::Bits32;
    const std::optional<std::size_t> size =
        common::bmpFileSize(image.width(), image.height(), kDepth);
    if (!size)
        return {};
    QByteArray bytes(static_cast<qsizetype>(*size), Qt::Uninitialized);
    if (!common::writeBmp(image.width(), image.height(), pixels, kDepth, {bytes.data(), *size}))
        return {};
    return bytes;
}

}  // namespace qtdesk
