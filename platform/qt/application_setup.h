#pragma once

#include <QIcon>
#include <QString>

namespace qtdesk {

// Both programs need X11 (a global Print key grab, other programs' windows, XTest). In a Wayland
// session they run through XWayland; called before the application object exists. A platform
// the user chose explicitly is kept.
void preferX11();

// How the desktop shows the program: its name, the desktop entry it belongs to, the icon of its
// windows, menu bars inside the windows, and the face of its texts. The forms' boxes were measured
// for a narrow sans serif; Liberation Sans has its widths, the desktop's default face (DejaVu Sans)
// is wider and would cut the labels short.
void presentAs(const QString& name, const QIcon& icon);

}  // namespace qtdesk
