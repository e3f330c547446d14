/*
 * Compares the program's clock with a due time on each timeout of a system timer and runs the
 * handler for the periods passed.
 */
#include "hart/TClockTimer.h"

#include "platform/Clock.h"

#include <algorithm>

TClockTimer::TClockTimer(int64_t IntervalMs, std::function<void()> OnTick)
    : FIntervalMs(std::max<int64_t>(IntervalMs, 1))
    , FOnTick(std::move(OnTick))
{
    FCheck.setInterval(CheckIntervalMs);
    QObject::connect(&FCheck, &QTimer::timeout, [this] { Check(); });
}

void TClockTimer::Start()
{
    ++FStartCount;
    FRunning = true;
    FNextMs = Clock().TickCountMs() + FIntervalMs;
    FCheck.start();
}

void TClockTimer::Stop()
{
    FRunning = false;
    FCheck.stop();
}

void TClockTimer::Check()
{
    const uint32_t start = FStartCount;
    const int64_t now = Clock().TickCountMs();
    // A clock that went back (another clock put in place) counts from now on.
    if (now + FIntervalMs < FNextMs)
        FNextMs = now + FIntervalMs;
    while (FRunning && start == FStartCount && now >= FNextMs) {
        // Moved on before the handler runs, so a restart inside it keeps its own due time. With a
        // period of 1000, due at 5000 and the clock at 7200, three ticks run and 8000 is next.
        FNextMs += FIntervalMs;
        if (FOnTick)
            FOnTick();
    }
}
