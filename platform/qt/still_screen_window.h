#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/selection_input.h"

namespace qtdesk {

// A borderless full-screen window above everything that shows a picture of the screen and turns
// the pointer and keys it receives into selection events, in screen pixels.
class StillScreenWindow : public QWidget {
    Q_OBJECT

  public:
    StillScreenWindow(QImage picture, std::function<void(const platform::SelectionEvent&)> input);

    // The picture shown; changing it repaints the window.
    QImage& picture() { return picture_; }
    void pictureChanged(const QRect& area) { update(area); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void send(platform::SelectionEvent::Kind kind, const QPointF& global);

    QImage picture_;
    std::function<void(const platform::SelectionEvent&)> input_;
};

}  // namespace qtdesk
