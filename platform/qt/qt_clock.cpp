#include "platform/qt/qt_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>

#include "platform/qt/host/conversions.h"

namespace qtdesk {

QtClock::QtClock(const platform::Session& session) : session_(session) {
    clock_.start();
}

std::string QtClock::generalDateNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return ss(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
              locale.toString(now.time(), QLocale::LongFormat));
}

double QtClock::elapsedSeconds() {
    return clock_.nsecsElapsed() / 1e9;
}

bool QtClock::wait(double seconds) {
    const double end = elapsedSeconds() + seconds;
    // The program ending leaves this loop at once (QCoreApplication::exit leaves every loop).
    while (!session_.ending()) {
        const double left = end - elapsedSeconds();
        if (left <= 0)
            break;
        QEventLoop loop;
        // Truncated to whole milliseconds plus one: 0.0004 s left gives 1 ms, not a zero timeout
        // that would spin the loop. An early wake does no harm, as the time left is reckoned
        // afresh each round.
        QTimer::singleShot(static_cast<int>(left * 1000) + 1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !session_.ending();
}

void QtClock::processEvents() {
    if (!session_.ending())
        QCoreApplication::processEvents();
}

}  // namespace qtdesk
