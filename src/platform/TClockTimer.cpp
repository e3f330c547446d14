#include "platform/TClockTimer.h"

#include "platform/Clock.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Every timer alive, for ClockMoved and NextDueMs; main thread only.
std::vector<TClockTimer*>& clockTimerRegistry()
{
    static std::vector<TClockTimer*> timers;
    return timers;
}

} // namespace

TClockTimer::TClockTimer(int64_t IntervalMs, std::function<void()> OnTick, TKind Kind)
    : FIntervalMs(std::max<int64_t>(IntervalMs, 1))
    , FOnTick(std::move(OnTick))
    , FKind(Kind)
{
    // Protocol times: a coarse timer may fire up to 5 % early.
    FCheck.setTimerType(Qt::PreciseTimer);
    FCheck.setSingleShot(true);
    QObject::connect(&FCheck, &QTimer::timeout, [this] { Check(); });
    clockTimerRegistry().push_back(this);
}

TClockTimer::~TClockTimer()
{
    auto& timers = clockTimerRegistry();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void TClockTimer::Start()
{
    ++FStartCount;
    FRunning = true;
    const int64_t now = TimerClock().TickCountMs();
    FNextMs = now + FIntervalMs;
    ArmCheck(now);
}

void TClockTimer::Start(int64_t IntervalMs)
{
    FIntervalMs = std::max<int64_t>(IntervalMs, 1);
    Start();
}

void TClockTimer::SetClock(IClock* Value)
{
    const int64_t left = FNextMs - TimerClock().TickCountMs();
    FClock = Value;
    if (!FRunning)
        return;
    const int64_t now = TimerClock().TickCountMs();
    FNextMs = now + left;
    ArmCheck(now);
}

void TClockTimer::Stop()
{
    FRunning = false;
    FCheck.stop();
}

std::optional<int64_t> TClockTimer::NextDueMs(const IClock& OnClock)
{
    std::optional<int64_t> due;
    for (const TClockTimer* timer : clockTimerRegistry())
        if (timer->FRunning && &timer->TimerClock() == &OnClock && (!due || timer->FNextMs < *due))
            due = timer->FNextMs;
    return due;
}

void TClockTimer::ClockMoved()
{
    for (TClockTimer* timer : clockTimerRegistry())
        if (timer->FRunning)
            timer->FCheck.start(0);
}

// Looks again when the time is due by the system timer, which is exact on the system clock, and at least
// every CheckIntervalMs for a clock that moves on its own terms. On the system clock a look before then
// would only wake the event loop for nothing (a wait of the link grant or a reply's wait time would wake
// it every CheckIntervalMs).
void TClockTimer::ArmCheck(int64_t NowMs)
{
    const int64_t due = std::max<int64_t>(FNextMs - NowMs, 0);
    const int64_t limit = TimerClock().TicksWithSystemTimer() ? std::numeric_limits<int>::max() : CheckIntervalMs;
    FCheck.start(static_cast<int>(std::min(due, limit)));
}

IClock& TClockTimer::TimerClock() const
{
    return FClock ? *FClock : Clock();
}

void TClockTimer::Check()
{
    const uint32_t start = FStartCount;
    const std::weak_ptr<const char> life = FLife;
    const int64_t now = TimerClock().TickCountMs();
    // A clock that went back (another clock put in place) counts from now on.
    if (now + FIntervalMs < FNextMs)
        FNextMs = now + FIntervalMs;
    while (FRunning && start == FStartCount && now >= FNextMs) {
        FNextMs += FIntervalMs;
        if (FKind == TKind::SingleShot)
            FRunning = false;
        if (FOnTick)
            FOnTick();
        if (life.expired())
            return;
    }
    if (FRunning && start == FStartCount)
        ArmCheck(now);
}
