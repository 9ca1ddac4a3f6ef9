#pragma once

#include <ctime>

#include <QtGlobal>

namespace qtdesk {

// The time the calling thread has spent since the clock was made: what a drawing has cost it,
// whatever else the machine was doing meanwhile.
class DrawingClock {
  public:
    DrawingClock() : start_(now()) {}
    qint64 elapsedMs() const { return (now() - start_) / 1'000'000; }

  private:
    static qint64 now() {
        timespec time{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<qint64>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    }
    qint64 start_;
};

}  // namespace qtdesk
