#include "platform/qt/clipboard/clipboard_offer.h"

#include <QThreadPool>
#include <memory>

#include "platform/qt/clipboard/clipboard_data.h"
#include "platform/qt/png/png_writer.h"

namespace qtdesk {

QByteArray ClipboardOffer::clipboardPng(const QImage& image) {
    return png::writePng(image);
}

ClipboardOffer::ClipboardOffer(QImage image, std::optional<QString> text, const Encoder& encodePng)
    : image_(std::move(image)), text_(std::move(text)), encodePng_(encodePng) {}

void ClipboardOffer::startPng() {
    // The task holds its own share of the pixels and of the promise: it may outlive the offer.
    auto promise = std::make_shared<std::promise<QByteArray>>();
    png_ = promise->get_future().share();
    QThreadPool::globalInstance()->start([promise, encodePng = encodePng_, image = image_] {
        promise->set_value(encodePng(image));
    });
}

ClipboardOffer::ClipboardOffer(QString text) : text_(std::move(text)) {}

QList<QByteArray> ClipboardOffer::targets() const {
    QList<QByteArray> list;
    if (!image_.isNull())
        list += {"image/png", "image/bmp"};
    if (text_)
        list += clipboardTextTargets() + QList<QByteArray>{"TEXT", "text/plain"};
    return list;
}

std::optional<QByteArray> ClipboardOffer::bytes(const QByteArray& target) {
    if (!image_.isNull() && target == "image/png") {
        if (!png_.valid())
            startPng();
        if (png_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return std::nullopt;
        return png_.get();
    }
    if (!image_.isNull() && target == "image/bmp") {
        if (!bmp_)
            bmp_ = bmpFileBytes(image_);
        return *bmp_;
    }
    if (text_ && targets().contains(target))
        return target == "STRING" ? text_->toLatin1() : text_->toUtf8();
    return QByteArray();
}

}  // namespace qtdesk
