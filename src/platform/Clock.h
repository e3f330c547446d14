#pragma once
// The wall clock and the monotonic tick count every layer reads. Tests replace the clock to make time
// stamps and time limits deterministic.

#include "platform/TDateTime.h"

#include <cstdint>

class IClock {
public:
    virtual ~IClock() = default;
    virtual TDateTime Now() const = 0;
    // Milliseconds from an arbitrary start, never going back.
    virtual int64_t TickCountMs() const = 0;
    // The ticks are the system timer's own, so a time due by the system timer is due by this clock too.
    virtual bool TicksWithSystemTimer() const { return false; }
};

// The clock in use; never null. SetClock(nullptr) restores the system clock. The caller keeps ownership.
IClock& Clock();
// Timers on the clock look at the new one at once.
void SetClock(IClock* clock);

// Tells the timers on the program's clock that it moved on by other means than the passing of time.
void ClockMoved();

inline TDateTime Now()
{
    return Clock().Now();
}

// The time a change of a settings item is stamped with: the clock's reading, or, inside a
// TChangeStampBracket, the one reading taken at the first change in the outermost bracket. A load of many
// items so reads the clock once, not once for every change of every item; the items of one load are
// changed together anyway.
TDateTime ChangeStamp();

// Main thread only; brackets nest.
class TChangeStampBracket {
public:
    TChangeStampBracket();
    ~TChangeStampBracket();
    TChangeStampBracket(const TChangeStampBracket&) = delete;
    TChangeStampBracket& operator=(const TChangeStampBracket&) = delete;
};

// A clock that stands still until a test moves it.
class TManualClock : public IClock {
public:
    explicit TManualClock(TDateTime now = 45000.5)
        : FNow(now)
    {
    }
    TDateTime Now() const override { return FNow; }
    int64_t TickCountMs() const override { return FTick; }
    void Set(TDateTime now) { FNow = now; }
    void AdvanceMs(int64_t ms)
    {
        FTick += ms;
        FNow += ms / MSecsPerDay;
        ClockMoved();
    }

private:
    TDateTime FNow;
    int64_t FTick = 0;
};
