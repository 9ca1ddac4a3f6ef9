#pragma once

#include <Qt>

#include "platform/control.h"

namespace qtdesk {

// The model's alignment of a line of text, centred vertically.
Qt::Alignment qtAlignment(platform::Alignment alignment);

}  // namespace qtdesk
