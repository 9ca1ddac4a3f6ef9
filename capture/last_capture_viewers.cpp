#include "capture/capture_program.h"

namespace capture {

using platform::WindowState;

void CaptureProgram::wireViewers() {
    main_->menu("ViewLCT").onClick = [this] { ViewLastCaptureText(); };
    main_->menu("ViewLCB").onClick = [this] { ViewLastCaptureBitmap(); };
    Grab2Window& viewer = *grab2_;
    viewer.onDblClick = [this] { returnToMainWindow(); };
    viewer.picture().onDblClick = [this] { returnToMainWindow(); };
    viewer.onKeyDown = [this](platform::KeyEvent& event) {
        if (event.keyCode != platform::key::kEscape)
            return;
        event.handled = true;
        returnToMainWindow();
    };
    viewer.onClose = [this](platform::CloseReason) {
        grab2_->hide();
        main_->show();
    };
    // Only printing runs the timer: a page that never finishes still gives the screen back.
    viewer.hideTimer().onTick = [this] {
        if (grab2_)
            grab2_->hide();
    };
}

void CaptureProgram::returnToMainWindow() {
    main_->show();
    if (grab2_)
        grab2_->hide();
    main_->setWindowState(WindowState::Normal);
}

void CaptureProgram::ViewLastCaptureText() {
    if (!grab4_) {
        grab4_ = std::make_unique<Grab4Window>(desktop_);
        grab4_->setCaption(identity_.title);
        Grab4Window& viewer = *grab4_;
        viewer.text().onDblClick = [this] {
            grab4_->hide();
            main_->setWindowState(WindowState::Normal);
            main_->show();
        };
        viewer.onClose = [this](platform::CloseReason) {
            grab4_->hide();
            main_->setWindowState(WindowState::Normal);
        };
    }
    grab4_->text().setText(textBuffer());
    main_->repaint();
    grab4_->show();
    main_->setWindowState(WindowState::Minimized);
}

void CaptureProgram::ViewLastCaptureBitmap() {
    grab2_->show();
    grab2_->centrePicture();
    main_->repaint();
    main_->setWindowState(WindowState::Minimized);
}

}  // namespace capture
