/*
 * Translates Qt key and mouse events into the model's key codes, shift bits, button values and
 * twips. The functions keep no state, and input without a counterpart in the model yields 0 or is
 * left out of the bits.
 */
#include "platform/qt/host/key_codes.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/events.h"

namespace qtdesk {

namespace {

// The bits combine, so Ctrl with Shift gives kControl | kShift; other modifiers, such as Meta or
// the keypad flag, are dropped.
int modifierBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= platform::shift::kShift;
    if (modifiers & Qt::ControlModifier)
        bits |= platform::shift::kControl;
    if (modifiers & Qt::AltModifier)
        bits |= platform::shift::kAlt;
    return bits;
}

}  // namespace

// A result of 0 means the key has no code here, and FormHost::keyEvent then leaves the event alone
// without calling the model.
int keyCodeOf(const QKeyEvent& event) {
    using namespace platform::key;
    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return kF1 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        // Qt numbers these keys by their ASCII capitals and digits, so they pass unchanged: the A
        // key gives 65 with or without Shift.
        return key;
    }
    switch (key) {
        case Qt::Key_Backspace:
            return kBack;
        case Qt::Key_Tab:
            return kTab;
        case Qt::Key_Return:
        // Qt reports the keypad's Enter apart from the main Return key; the model gets one code
        // for both.
        case Qt::Key_Enter:
            return kReturn;
        case Qt::Key_Shift:
            return kShift;
        case Qt::Key_Control:
            return kControl;
        case Qt::Key_Alt:
            return kMenu;
        case Qt::Key_Pause:
            return kPause;
        case Qt::Key_Escape:
            return kEscape;
        case Qt::Key_Space:
            return kSpace;
        case Qt::Key_PageUp:
            return kPageUp;
        case Qt::Key_PageDown:
            return kPageDown;
        case Qt::Key_End:
            return kEnd;
        case Qt::Key_Home:
            return kHome;
        case Qt::Key_Left:
            return kLeft;
        case Qt::Key_Up:
            return kUp;
        case Qt::Key_Right:
            return kRight;
        case Qt::Key_Down:
            return kDown;
        case Qt::Key_Print:
            return kPrintScreen;
        case Qt::Key_Insert:
            return kInsert;
        case Qt::Key_Delete:
            return kDelete;
        default:
            return 0;
    }
}

int shiftOf(const QKeyEvent& event) {
    return modifierBits(event.modifiers());
}

namespace {

// Takes the button that caused the event, not those held down; a plain move has none and gives 0.
int buttonOf(const QMouseEvent& event) {
    switch (event.button()) {
        case Qt::LeftButton:
            return platform::button::kLeft;
        case Qt::RightButton:
            return platform::button::kRight;
        case Qt::MiddleButton:
            return platform::button::kMiddle;
        default:
            return 0;
    }
}

}  // namespace

// The position is relative to the widget that received the event, and fractions are kept: x = 10
// at 15 twips per pixel becomes 150.
platform::MouseEvent mouseEventOf(const QMouseEvent& event, double twipsPerPixelX,
                                  double twipsPerPixelY) {
    return {buttonOf(event), modifierBits(event.modifiers()), event.position().x() * twipsPerPixelX,
            event.position().y() * twipsPerPixelY};
}

}  // namespace qtdesk
