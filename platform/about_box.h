#pragma once

#include "common/identity.h"
#include "platform/form.h"
#include "platform/picture.h"

namespace platform {

// `AboutBox`, the same window in both programs: the program's title and version on light
// yellow, an icon and an OK button, which unloads it as its close box does. Modeless; it stays
// above all other windows.
class AboutBox : public Form {
  public:
    AboutBox(Desktop& desktop, const common::AppIdentity& identity, Picture icon);

    static constexpr double kWidth = 5400;
    static constexpr double kHeight = 3300;
};

}  // namespace platform
