/*
 * Declares the clock built on Qt's elapsed timer; it holds the session by reference, so the
 * session must outlive it.
 */
#pragma once

#include <QElapsedTimer>

#include "platform/clock.h"
#include "platform/session.h"

namespace qtdesk {

class QtClock : public platform::Clock {
  public:
    explicit QtClock(const platform::Session& session);

    std::string generalDateNow() override;
    double elapsedSeconds() override;
    bool wait(double seconds) override;
    void processEvents() override;

  private:
    const platform::Session& session_;
    QElapsedTimer clock_;
};

}  // namespace qtdesk
