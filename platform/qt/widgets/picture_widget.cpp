#include "platform/qt/widgets/picture_widget.h"

#include <QPainter>

namespace qtdesk {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {}

void PictureWidget::setImage(QImage image, QPoint offset) {
    image_ = std::move(image);
    offset_ = offset;
    update();
}

void PictureWidget::setStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PictureWidget::setFramed(bool framed) {
    framed_ = framed;
    update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (autoFillBackground())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!image_.isNull()) {
        // Enlarged pixels keep their hard edges, as the platform's stretch gives them; a
        // picture made smaller is smoothed rather than losing whole rows.
        const bool shrinks = width() < image_.width() || height() < image_.height();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, stretch_ && shrinks);
        if (stretch_) {
            painter.drawImage(rect(), image_);
        } else {
            painter.drawImage(offset_, image_);
        }
    }
    if (framed_) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::setPen(QColor colour, int width) {
    colour_ = colour;
    width_ = width;
    update();
}

void LineWidget::setRising(bool rising) {
    rising_ = rising;
    update();
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, width_));
    // Centres the stroke: a pen of 3 gives 1, which covers rows 0 to 2.
    const int half = width_ / 2;
    if (height() <= width_) {
        painter.drawLine(0, half, width(), half);
    } else if (width() <= width_) {
        painter.drawLine(half, 0, half, height());
    } else if (rising_) {
        painter.drawLine(0, height(), width(), 0);
    } else {
        painter.drawLine(0, 0, width(), height());
    }
}

}  // namespace qtdesk
