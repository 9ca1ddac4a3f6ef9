#pragma once

#include <memory>

#include "platform/selection_input.h"
#include "platform/session.h"

namespace qtdesk {

// Takes the pointer and the keyboard of the whole screen on a connection of its own, so that
// every press, move, release and key anywhere reaches the selection and no window, and draws
// the outline inverted on the root window through every window on it. nullptr when another
// program holds the pointer.
std::unique_ptr<platform::SelectionInput> takeX11SelectionInput(const platform::Session& session);

}  // namespace qtdesk
