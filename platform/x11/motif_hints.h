#pragma once

class QWidget;

namespace qtdesk {

// Tells window managers that read the Motif hints that the shown window can neither be resized
// nor maximised: Qt offers both to every framed window, whatever its size hints say. Only the
// buttons the window's flags ask for are left.
void offerNoResizing(QWidget& window);

}  // namespace qtdesk
