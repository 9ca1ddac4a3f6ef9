#pragma once

#include <QWidget>

#include "platform/control.h"

namespace qtdesk {

// The kinds that are drawn on their container rather than being windows of their own (labels,
// lines, images): whatever their order of making, they lie beneath the other controls there,
// which hide them where they overlap (a thin rule through an option's caption).
bool drawnOnContainer(platform::ControlKind kind);

// Puts the widget of a drawn kind above the drawn ones made before it and beneath every other
// control of its container.
void stackBeneathWindowedControls(QWidget& widget, QWidget& container);

}  // namespace qtdesk
