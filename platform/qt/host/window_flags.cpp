#include "platform/qt/host/window_flags.h"

#include "platform/form.h"

namespace qtdesk {

Qt::WindowFlags windowFlagsOf(const platform::Form& form) {
    // A tool window has no task bar entry; a fixed dialog border makes a dialog, which window
    // managers give no minimise or maximise.
    const Qt::WindowType type =
        form.borderStyle() == platform::BorderStyle::FixedDialog ? Qt::Dialog : Qt::Window;
    Qt::WindowFlags flags = form.showInTaskbar() ? type : Qt::Tool;
    switch (form.borderStyle()) {
        case platform::BorderStyle::None:
            flags |= Qt::FramelessWindowHint;
            break;
        case platform::BorderStyle::FixedDialog:
        case platform::BorderStyle::FixedSingle:
        case platform::BorderStyle::Sizable:
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (form.controlBox())
                flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (form.controlBox() && form.minButton())
                flags |= Qt::WindowMinimizeButtonHint;
            if (form.controlBox() && form.maxButton())
                flags |= Qt::WindowMaximizeButtonHint;
            break;
    }
    if (form.topmost())
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

}  // namespace qtdesk
