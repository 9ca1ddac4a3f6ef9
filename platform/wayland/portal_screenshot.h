#pragma once

#include <QDeadlineTimer>
#include <QImage>
#include <QObject>
#include <QVariantMap>
#include <optional>

namespace qtdesk {

// The whole screen through the desktop portal's Screenshot interface over D-Bus, without asking
// the user (GNOME, KDE Plasma and others whose portal has a screenshot back end).
class PortalScreenshot : public QObject {
    Q_OBJECT

  public:
    // Null when no portal answered with a picture before the deadline.
    QImage grab(const QDeadlineTimer& deadline);

  private Q_SLOTS:
    void response(uint code, const QVariantMap& results);

  private:
    std::optional<QImage> answer_;
    int requests_ = 0;
};

}  // namespace qtdesk
