#include "platform/Clock.h"

#include "platform/TClockTimer.h"

#include <QElapsedTimer>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Local wall time from the UTC clock and the zone's offset, which is looked up at most once a second: a
// local-time lookup reads the zone file's state from disk each time when TZ is unset (the usual desktop),
// and the program reads the clock for every change it stamps and every frame it logs. An offset that
// changes (summer time) is seen from the first reading in the second it changes.
class SystemClock : public IClock {
public:
    SystemClock() { FTimer.start(); }
    TDateTime Now() const override
    {
        const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
        const qint64 second = utcMs >= 0 ? utcMs / 1000 : (utcMs - 999) / 1000;
        if (second != FOffsetSecond) {
            FOffsetMs = qint64(QDateTime::fromMSecsSinceEpoch(second * 1000).offsetFromUtc()) * 1000;
            FOffsetSecond = second;
        }
        constexpr qint64 dayMs = 86400000;
        const qint64 localMs = utcMs + FOffsetMs;
        const qint64 days = localMs >= 0 ? localMs / dayMs : (localMs - dayMs + 1) / dayMs;
        return static_cast<double>(days + static_cast<qint64>(UnixDateDelta))
            + static_cast<double>(localMs - days * dayMs) / MSecsPerDay;
    }
    int64_t TickCountMs() const override { return FTimer.elapsed(); }
    bool TicksWithSystemTimer() const override { return true; }

private:
    QElapsedTimer FTimer;
    mutable qint64 FOffsetSecond = std::numeric_limits<qint64>::min();
    mutable qint64 FOffsetMs = 0;
};

SystemClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

IClock* currentClock = nullptr;

int stampBrackets = 0;
std::optional<TDateTime> bracketStamp;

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

TDateTime ChangeStamp()
{
    if (stampBrackets == 0)
        return Now();
    if (!bracketStamp)
        bracketStamp = Now();
    return *bracketStamp;
}

TChangeStampBracket::TChangeStampBracket()
{
    ++stampBrackets;
}

TChangeStampBracket::~TChangeStampBracket()
{
    if (--stampBrackets == 0)
        bracketStamp.reset();
}
