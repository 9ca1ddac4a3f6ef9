#pragma once

class QWidget;

namespace qtdesk {

// A window that stays on top covers every ordinary window that opens after it, its own boxes
// included, and a window manager may even keep a new box below the window that has the focus.
// So every dialog, box and viewer the program opens is made transient for its topmost window
// (the box that is up, when one is): the window manager then stacks it above that window, and
// without one it is mapped above it. A dialog also comes up centred over that window.
void placeAboveTopmost(QWidget& dialog);

}  // namespace qtdesk
