#pragma once

#include <QString>

namespace qtdesk {

// Brings the program to the user: the box that waits for an answer when one is up, else the
// shown top-level window of that object name, taken back from the task bar where minimised; it
// goes on top and gets the keyboard.
void raiseWindow(const QString& objectName);

}  // namespace qtdesk
