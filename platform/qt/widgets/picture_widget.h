#pragma once

#include <QImage>
#include <QWidget>

namespace qtdesk {

// Picture boxes and image controls: the picture at its own size from the top-left corner, or
// stretched to the control.
class PictureWidget : public QWidget {
    Q_OBJECT

  public:
    explicit PictureWidget(QWidget* parent = nullptr);
    // Unstretched, the image is drawn at `offset`: it may be the part of a larger picture.
    void setImage(QImage image, QPoint offset = {});
    void setStretch(bool stretch);
    void setFramed(bool framed);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    QPoint offset_;
    bool stretch_ = false;
    bool framed_ = false;
};

// A straight line across the control's rectangle: along it when it is thin, else corner to corner.
class LineWidget : public QWidget {
    Q_OBJECT

  public:
    explicit LineWidget(QWidget* parent = nullptr);
    void setPen(QColor colour, int width);
    // A slanting line runs from the bottom left to the top right instead of from the top left
    // to the bottom right.
    void setRising(bool rising);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_ = Qt::black;
    int width_ = 1;
    bool rising_ = false;
};

}  // namespace qtdesk
