#include "platform/qt/qt_desktop.h"

#include <QApplication>

#include "platform/qt/wayland_clipboard.h"

namespace qtdesk {

namespace {

std::unique_ptr<DesktopClipboard> makeClipboard(WaylandSide& wayland, QtScreen& screen) {
    if (DataControlClipboard* dataControl = wayland.clipboard())
        return std::make_unique<WaylandClipboard>(screen, *dataControl);
    return std::make_unique<QtClipboard>(screen);
}

}  // namespace

QtDesktop::QtDesktop(QApplication& app)
    : windows(app, screen),
      clipboard_(makeClipboard(wayland, screen)),
      clipboard(*clipboard_),
      app_(app) {
    if (screenRoute(wayland.offers()) == ScreenRoute::X11)
        return;
    screen.readScreenFrom(
        [this] { return wayland.grabScreen(); },
        [this] {
            const std::string name = QGuiApplication::applicationName().toStdString();
            dialogs.messageBox(name +
                                   " cannot read the screen on this desktop: the compositor "
                                   "lets no program copy it, and no desktop portal gave a "
                                   "screenshot. Nothing is taken from the screen.",
                               platform::Buttons::Ok, platform::Icon::Exclamation, name);
        });
}

int QtDesktop::exec() {
    // A program that ended before the loop began (a second instance, a failed start) has
    // nothing to run.
    if (session.ending())
        return 0;
    return app_.exec();
}

}  // namespace qtdesk
