/*
 * Each change either runs the callback at once or starts a single-shot timer for the rest of the
 * gap; both ways end in Show, which restarts the gap.
 */
#include "platform/TShowThrottle.h"

#include "platform/Clock.h"

#include <algorithm>

TShowThrottle::TShowThrottle(std::function<void()> OnShow, int64_t MinGapMs)
    : FOnShow(std::move(OnShow))
    , FMinGapMs(std::max<int64_t>(MinGapMs, 1))
    , FTimer(
          FMinGapMs, [this] { Show(); }, TClockTimer::TKind::SingleShot)
{
}

void TShowThrottle::Changed()
{
    if (FTimer.IsRunning())
        return; // the pending show paints the latest state anyway
    const int64_t sinceLast = Clock().TickCountMs() - FLastShownMs;
    if (!FShown || sinceLast >= FMinGapMs) {
        Show();
        return;
    }
    // With a gap of 100 and a last show 30 ms ago, the timer runs for 70.
    FTimer.Start(FMinGapMs - sinceLast);
}

void TShowThrottle::Show()
{
    FTimer.Stop();
    FShown = true;
    FLastShownMs = Clock().TickCountMs();
    FOnShow();
}
