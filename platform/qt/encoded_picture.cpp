/*
 * Offers one image to the clipboard as PNG and BMP, beside the formats the base class holds. The
 * constructor starts the PNG encoding on the thread pool and retrieveData hands out its result;
 * the BMP is built inside retrieveData when first requested.
 */
#include "platform/qt/encoded_picture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QThreadPool>
#include <memory>

#include "platform/qt/clipboard_data.h"

namespace qtdesk {

namespace {

const QString kPng = QStringLiteral("image/png");
const QString kBmp = QStringLiteral("image/bmp");
// Qt maps a PNG quality of 80 to zlib level 1.
constexpr int kFastPngQuality = 80;

}  // namespace

QByteArray clipboardPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(kFastPngQuality);
    // A failed write gives an empty array, not the partial bytes.
    return writer.write(image) ? bytes : QByteArray();
}

EncodedPicture::EncodedPicture(QImage image, const std::optional<QString>& text)
    : image_(std::move(image)) {
    if (text)
        setText(*text);
    // The task holds its own share of the pixels and of the promise: it may outlive this data.
    auto promise = std::make_shared<std::promise<QByteArray>>();
    // A shared future can be read at every request, where a plain one gives its value once.
    png_ = promise->get_future().share();
    QThreadPool::globalInstance()->start(
        [promise, image = image_] { promise->set_value(clipboardPng(image)); });
}

QStringList EncodedPicture::formats() const {
    QStringList list{kPng, kBmp};
    list += QMimeData::formats();
    return list;
}

bool EncodedPicture::hasFormat(const QString& mimeType) const {
    return mimeType == kPng || mimeType == kBmp || QMimeData::hasFormat(mimeType);
}

QVariant EncodedPicture::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType == kPng)
        return png_.get();
    if (mimeType == kBmp) {
        // Empty means not built yet.
        if (bmp_.isEmpty())
            bmp_ = bmpFileBytes(image_);
        return bmp_;
    }
    // Text set in the constructor is kept by QMimeData and served from there.
    return QMimeData::retrieveData(mimeType, type);
}

}  // namespace qtdesk
