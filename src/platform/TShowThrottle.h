#pragma once
// Holds back a display that changes faster than a person can read it. A change is shown at once when the
// last show lies at least the minimum gap back on the program's clock; a change inside the gap is shown
// once the gap has passed, and of several changes inside one gap only the latest is shown (the owner keeps
// the state, the throttle decides when to show it).
//
// Runs on the thread that made it (the main thread).

#include "platform/TClockTimer.h"

#include <cstdint>
#include <functional>

class TShowThrottle {
public:
    static constexpr int64_t DefaultMinGapMs = 100;

    // OnShow paints the owner's latest state; two calls of it lie at least MinGapMs apart.
    explicit TShowThrottle(std::function<void()> OnShow, int64_t MinGapMs = DefaultMinGapMs);

    // The state changed: shows it now or once the gap has passed.
    void Changed();
    // A change is waiting for its gap to pass.
    bool IsPending() const { return FTimer.IsRunning(); }

private:
    void Show();

    std::function<void()> FOnShow;
    int64_t FMinGapMs;
    TClockTimer FTimer;
    bool FShown = false;
    int64_t FLastShownMs = 0;
};
