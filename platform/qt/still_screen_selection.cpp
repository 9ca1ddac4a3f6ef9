#include "platform/qt/still_screen_selection.h"

#include <QEventLoop>
#include <algorithm>

#include "platform/qt/still_screen_window.h"

namespace qtdesk {

StillScreenSelection::StillScreenSelection(const platform::Session& session, QImage still,
                                           std::function<void(QImage)> handOn)
    : session_(session), still_(std::move(still)), handOn_(std::move(handOn)) {
    window_ = std::make_unique<StillScreenWindow>(
        still_, [this](const platform::SelectionEvent& event) { arrived(event); });
    window_->showFullScreen();
    window_->raise();
    window_->activateWindow();
    window_->grabMouse();
    window_->grabKeyboard();
}

StillScreenSelection::~StillScreenSelection() {
    window_->releaseKeyboard();
    window_->releaseMouse();
    window_.reset();
    handOn_(std::move(still_));
}

void StillScreenSelection::arrived(const platform::SelectionEvent& event) {
    events_.push_back(event);
    if (waiting_)
        waiting_->quit();
}

std::optional<platform::SelectionEvent> StillScreenSelection::next() {
    while (events_.empty()) {
        if (session_.ending())
            return std::nullopt;
        QEventLoop loop;
        waiting_ = &loop;
        const int outcome = loop.exec();
        waiting_ = nullptr;
        // A program that began to quit runs no nested loop.
        if (outcome < 0 || session_.ending())
            return std::nullopt;
    }
    const platform::SelectionEvent event = events_.front();
    events_.pop_front();
    return event;
}

void StillScreenSelection::invertOutline(int left, int top, int right, int bottom) {
    QImage& picture = window_->picture();
    const QRect area = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                             QPoint(std::max(left, right), std::max(top, bottom)));
    const auto invert = [&picture](int x, int y) {
        if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
            return;
        picture.setPixel(x, y, picture.pixel(x, y) ^ 0x00ffffffU);
    };
    // Every pixel of the outline once, also where its sides meet or fall together; only the
    // part on the picture is walked.
    const int fromX = std::max(area.left(), 0);
    const int toX = std::min(area.right(), picture.width() - 1);
    const int fromY = std::max(area.top() + 1, 0);
    const int toY = std::min(area.bottom() - 1, picture.height() - 1);
    for (int x = fromX; x <= toX; ++x) {
        invert(x, area.top());
        if (area.bottom() != area.top())
            invert(x, area.bottom());
    }
    for (int y = fromY; y <= toY; ++y) {
        invert(area.left(), y);
        if (area.right() != area.left())
            invert(area.right(), y);
    }
    window_->pictureChanged(area.adjusted(0, 0, 1, 1));
}

}  // namespace qtdesk
