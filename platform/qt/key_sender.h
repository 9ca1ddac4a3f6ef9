#pragma once

#include <vector>

#include "common/key_notation.h"

struct _XDisplay;

namespace qtdesk {

// Types keystrokes into whatever window has the focus, through the XTest extension, and waits
// until the server has taken them. False when XTest is missing or a key is not on the keyboard
// map; nothing is typed then.
bool sendKeyStrokes(_XDisplay* display, const std::vector<common::KeyStroke>& strokes);

}  // namespace qtdesk
