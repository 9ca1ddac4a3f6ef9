#pragma once

class QKeyEvent;
class QMouseEvent;

namespace qtdesk {

// The program's key code of a Qt key event, 0 for keys the programs never name.
int keyCodeOf(const QKeyEvent& event);
// Shift, Ctrl and Alt as the programs' modifier bits.
int shiftOf(const QKeyEvent& event);
int buttonOf(const QMouseEvent& event);
int shiftOf(const QMouseEvent& event);

}  // namespace qtdesk
