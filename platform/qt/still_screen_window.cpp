#include "platform/qt/still_screen_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qtdesk {

using Kind = platform::SelectionEvent::Kind;

StillScreenWindow::StillScreenWindow(QImage picture,
                                     std::function<void(const platform::SelectionEvent&)> input)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(std::move(picture)),
      input_(std::move(input)) {
    setObjectName(QStringLiteral("StillScreen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setGeometry(0, 0, picture_.width(), picture_.height());
}

void StillScreenWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

void StillScreenWindow::send(Kind kind, const QPointF& global) {
    input_(
        {kind, static_cast<int>(std::floor(global.x())), static_cast<int>(std::floor(global.y()))});
}

void StillScreenWindow::mousePressEvent(QMouseEvent* event) {
    send(event->button() == Qt::LeftButton ? Kind::Press : Kind::Other, event->globalPosition());
}

void StillScreenWindow::mouseMoveEvent(QMouseEvent* event) {
    send(Kind::Move, event->globalPosition());
}

void StillScreenWindow::mouseReleaseEvent(QMouseEvent* event) {
    send(event->button() == Qt::LeftButton ? Kind::Release : Kind::Other, event->globalPosition());
}

// Esc gives the selection up; every other key typed during it reaches no window.
void StillScreenWindow::keyPressEvent(QKeyEvent* event) {
    send(event->key() == Qt::Key_Escape ? Kind::Cancel : Kind::Other, QCursor::pos());
    event->accept();
}

void StillScreenWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

// The selection, not the window manager, ends the window.
void StillScreenWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace qtdesk
