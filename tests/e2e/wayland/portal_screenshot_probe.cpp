// Takes one screenshot through the desktop portal as grabbit does, and writes it to standard
// output as PNG; exits 1 when no portal answered with a picture.
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>

#include "platform/wayland/portal_screenshot.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qtdesk::PortalScreenshot portal;
    const QImage screen = portal.grab(QDeadlineTimer(20000));
    if (screen.isNull())
        return 1;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    return screen.save(&out, "PNG") ? 0 : 1;
}
