#pragma once

#include <Qt>

namespace platform {
class Form;
}

namespace qtdesk {

// The window flags that give a form its frame, buttons, task bar entry and place on top.
Qt::WindowFlags windowFlagsOf(const platform::Form& form);

}  // namespace qtdesk
