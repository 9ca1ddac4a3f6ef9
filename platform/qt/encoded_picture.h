#pragma once

#include <QImage>
#include <QMimeData>
#include <future>
#include <optional>

namespace qtdesk {

// A picture this program puts on the clipboard, with the copied text beside it when there is
// one. Other programs get it as PNG, encoded once on a worker thread from the moment it is put,
// and as BMP, which is the pixels behind a header; every later request is served from the
// cached bytes. Qt's own image conversion would encode again at every request.
class EncodedPicture : public QMimeData {
  public:
    explicit EncodedPicture(QImage image, const std::optional<QString>& text = std::nullopt);

    const QImage& image() const { return image_; }
    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

  protected:
    // A PNG request that arrives while the encoding still runs waits for it.
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

  private:
    QImage image_;
    std::shared_future<QByteArray> png_;
    mutable QByteArray bmp_;
};

// The PNG the clipboard offers: a fast compression, as a paste is waited for.
QByteArray clipboardPng(const QImage& image);

}  // namespace qtdesk
