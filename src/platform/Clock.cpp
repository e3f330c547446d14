#include "platform/Clock.h"

#include "platform/TClockTimer.h"

#include <QElapsedTimer>

#include <cmath>

namespace {

class SystemClock : public IClock {
public:
    SystemClock() { FTimer.start(); }
    TDateTime Now() const override { return DateTimeFromQt(QDateTime::currentDateTime()); }
    int64_t TickCountMs() const override { return FTimer.elapsed(); }

private:
    QElapsedTimer FTimer;
};

SystemClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

IClock* currentClock = nullptr;

} // namespace

IClock& Clock()
{
    return currentClock ? *currentClock : systemClock();
}

void SetClock(IClock* clock)
{
    currentClock = clock;
    ClockMoved();
}

void ClockMoved()
{
    TClockTimer::ClockMoved();
}
