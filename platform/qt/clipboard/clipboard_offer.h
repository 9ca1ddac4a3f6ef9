#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <functional>
#include <future>
#include <optional>

namespace qtdesk {

// What this program puts on the clipboard: a picture with the copied text beside it when there
// is one, or a text alone. Other programs get the picture as PNG, encoded once on a worker
// thread, and as BMP, which is the pixels behind a header; every request is served from the
// cached bytes. The PNG is made when it is first asked for (the encoding is most of what a
// capture costs, and many are never pasted), or from the moment the picture is offered where
// the picture offered before it was pasted as PNG.
class ClipboardOffer {
  public:
    using Encoder = std::function<QByteArray(const QImage&)>;

    // Nothing: the clipboard emptied.
    ClipboardOffer() = default;
    explicit ClipboardOffer(QImage image, std::optional<QString> text = std::nullopt,
                            const Encoder& encodePng = clipboardPng);
    explicit ClipboardOffer(QString text);

    const QImage& image() const { return image_; }
    const std::optional<QString>& text() const { return text_; }
    // The targets offered, TARGETS and the like excluded.
    QList<QByteArray> targets() const;
    // The bytes for the target; nothing while they are still being made (the PNG, whose making
    // the first request starts), an empty array for a target not offered.
    std::optional<QByteArray> bytes(const QByteArray& target);
    // Another program has asked for the offer's content, in whatever format: a paste of it
    // has been answered.
    void markTaken() { taken_ = true; }
    bool taken() const { return taken_; }

    // The PNG the clipboard offers: a fast compression, as a paste is waited for.
    static QByteArray clipboardPng(const QImage& image);

  private:
    void startPng();

    QImage image_;
    std::optional<QString> text_;
    Encoder encodePng_;
    std::shared_future<QByteArray> png_;
    // Which picture this is among those offered; 0 for a text.
    int number_ = 0;
    std::optional<QByteArray> bmp_;
    bool taken_ = false;
};

}  // namespace qtdesk
