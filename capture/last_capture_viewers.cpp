#include "capture/last_capture_viewers.h"

#include "capture/capture_context.h"

namespace capture {

using platform::WindowState;

LastCaptureViewers::LastCaptureViewers(CaptureContext& context) : context_(context) {}

Grab2Window& LastCaptureViewers::grab2() {
    if (grab2_)
        return *grab2_;
    Grab2Window& viewer = grab2_.load(context_.desktop());
    viewer.onDblClick.connect([this] { returnFromBitmapViewer(); });
    viewer.picture().onDblClick.connect([this] { returnFromBitmapViewer(); });
    viewer.onKeyDown.connect([this](platform::KeyEvent& event) {
        if (event.keyCode != platform::key::kEscape)
            return;
        event.handled = true;
        returnFromBitmapViewer();
    });
    viewer.onClose.connect([this](platform::CloseReason) {
        grab2_.unload();
        context_.mainWindow().show();
    });
    // Only printing runs the timer: a page that never finishes still gives the screen back.
    viewer.hideTimer().onTick.connect([this] { grab2_->hide(); });
    viewer.picture().setPicture(context_.mainWindow().picture());
    if (stamp_) {
        viewer.dateLabel().setCaption(*stamp_);
        viewer.dateLabel().setVisible(stampVisible_);
    }
    return viewer;
}

// The stamp is stored before grab2() is called, since that call may load the window and fill its
// label from these fields. The setters below serve a viewer that was already loaded.
void LastCaptureViewers::stampDateLabel(const std::string& dateTime, bool visible) {
    stamp_ = dateTime;
    stampVisible_ = visible;
    platform::Control& label = grab2().dateLabel();
    label.setCaption(dateTime);
    label.setVisible(visible);
}

void LastCaptureViewers::returnFromBitmapViewer() {
    MainWindow& main = context_.mainWindow();
    main.show();
    grab2_->hide();
    main.setWindowState(WindowState::Normal);
}

void LastCaptureViewers::returnFromTextViewer() {
    grab4_->hide();
    MainWindow& main = context_.mainWindow();
    main.setWindowState(WindowState::Normal);
    main.show();
}

void LastCaptureViewers::ViewLastCaptureText() {
    MainWindow& main = context_.mainWindow();
    if (!grab4_) {
        Grab4Window& viewer = grab4_.load(context_.desktop());
        viewer.setCaption(context_.identity().title);
        viewer.text().onDblClick.connect([this] { returnFromTextViewer(); });
        viewer.onKeyDown.connect([this](platform::KeyEvent& event) {
            if (event.keyCode != platform::key::kEscape)
                return;
            event.handled = true;
            returnFromTextViewer();
        });
        viewer.onClose.connect([this](platform::CloseReason) {
            grab4_.unload();
            context_.mainWindow().setWindowState(WindowState::Normal);
        });
    }
    grab4_->text().setText(main.textBufferBox().text());
    main.repaint();
    grab4_->show();
    main.setWindowState(WindowState::Minimized);
}

void LastCaptureViewers::ViewLastCaptureBitmap() {
    Grab2Window& viewer = grab2();
    viewer.show();
    viewer.centrePicture();
    MainWindow& main = context_.mainWindow();
    main.repaint();
    main.setWindowState(WindowState::Minimized);
}

void LastCaptureViewers::closeViewers() {
    grab2_.unload();
    grab4_.unload();
}

}  // namespace capture
