#include "platform/wayland/portal_screenshot.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace qtdesk {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
constexpr qint64 kSliceMs = 20;

}  // namespace

QImage PortalScreenshot::grab(const QDeadlineTimer& deadline) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {};
    // The answer comes as a signal of a request object whose path the caller can know before it
    // asks, so that no answer arrives before anyone listens.
    const QString token = QStringLiteral("grabbit%1").arg(++requests_);
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString request = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    bus.connect(kService, request, kRequest, QStringLiteral("Response"), this,
                SLOT(response(uint, QVariantMap)));
    answer_.reset();
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("Screenshot"));
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), false}};
    // The windows keep answering while the portal does.
    const QDBusMessage reply = bus.call(
        call, QDBus::BlockWithGui, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    bool answered = false;
    if (reply.type() == QDBusMessage::ReplyMessage) {
        while (!answer_ && !deadline.hasExpired()) {
            QEventLoop loop;
            QTimer::singleShot(std::clamp<qint64>(deadline.remainingTime(), 0, kSliceMs), &loop,
                               &QEventLoop::quit);
            if (loop.exec() < 0)
                break;
        }
        answered = answer_.has_value();
    }
    bus.disconnect(kService, request, kRequest, QStringLiteral("Response"), this,
                   SLOT(response(uint, QVariantMap)));
    return answered ? *answer_ : QImage();
}

void PortalScreenshot::response(uint code, const QVariantMap& results) {
    const QString file = QUrl(results.value(QStringLiteral("uri")).toString()).toLocalFile();
    QImage image;
    if (code == 0 && !file.isEmpty() && QFileInfo(file).isFile()) {
        image.load(file);
        // The portal leaves the picture in the user's folder; it was taken for us alone.
        QFile::remove(file);
    }
    answer_ = image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace qtdesk
