#pragma once

class QKeyEvent;
class QMouseEvent;

#include "platform/events.h"

namespace qtdesk {

// The program's key code of a Qt key event, 0 for keys the programs never name.
int keyCodeOf(const QKeyEvent& event);
// Shift, Ctrl and Alt as the programs' modifier bits.
int shiftOf(const QKeyEvent& event);
// A mouse event in the model's terms: its button, Shift/Ctrl/Alt, and its place in twips of the
// receiver.
platform::MouseEvent mouseEventOf(const QMouseEvent& event, double twipsPerPixelX,
                                  double twipsPerPixelY);

}  // namespace qtdesk
