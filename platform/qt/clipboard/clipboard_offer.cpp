#include "platform/qt/clipboard/clipboard_offer.h"

#include <malloc.h>

#include <QThreadPool>
#include <algorithm>
#include <memory>

#include "platform/qt/clipboard/clipboard_data.h"
#include "platform/qt/png/png_writer.h"

namespace qtdesk {

namespace {

// The pictures offered so far, and the number of the last one another program asked for as PNG.
// Offers live on the event thread.
int picturesOffered = 0;
int lastPastedAsPng = 0;

}  // namespace

QByteArray ClipboardOffer::clipboardPng(const QImage& image) {
    return png::writePng(image);
}

ClipboardOffer::ClipboardOffer(QImage image, std::optional<QString> text, const Encoder& encodePng)
    : image_(std::move(image)), text_(std::move(text)), encodePng_(encodePng) {
    if (image_.isNull())
        return;
    number_ = ++picturesOffered;
    // Where the picture before was pasted as PNG, this one likely will be: its encoding starts
    // now, beside the capture's own work, rather than behind it at the first request.
    if (number_ > 1 && lastPastedAsPng == number_ - 1)
        startPng();
}

void ClipboardOffer::startPng() {
    // The task holds its own share of the pixels and of the promise: it may outlive the offer.
    auto promise = std::make_shared<std::promise<QByteArray>>();
    png_ = promise->get_future().share();
    QThreadPool::globalInstance()->start([promise, encodePng = encodePng_, image = image_] {
        promise->set_value(encodePng(image));
        // The encoding ran beside the capture's own work: between the pictures that live on,
        // it leaves holes of a picture's size in the heap. Their pages go back to the system.
        malloc_trim(0);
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
        lastPastedAsPng = std::max(lastPastedAsPng, number_);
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
