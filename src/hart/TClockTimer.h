#pragma once
// A repeating timer that measures its period on the program's clock (platform/Clock.h) rather than on
// the system timer alone: it looks at the clock every CheckIntervalMs and runs its handler once for every
// whole period the clock has moved on since the start. Time limits and idle countdowns use it, so that
// they count real seconds in the program and follow a manual clock in tests.
//
// When the clock has moved on by several periods since the last look (a manual clock advanced at once, a
// machine that slept), the handler runs once for each of them, in a row. The handler may stop or restart
// the timer; a restart counts from the moment of the restart.
//
// Runs on the thread that made it (the main thread).

#include <QTimer>

#include <cstdint>
#include <functional>

class TClockTimer {
public:
    // How often the clock is looked at, in ms of system time.
    static constexpr int CheckIntervalMs = 50;

    TClockTimer(int64_t IntervalMs, std::function<void()> OnTick);
    TClockTimer(const TClockTimer&) = delete;
    TClockTimer& operator=(const TClockTimer&) = delete;

    // Starts counting from now; the first tick comes one period later. Restarts a running timer.
    void Start();
    void Stop();
    bool IsRunning() const { return FRunning; }
    int64_t GetInterval() const { return FIntervalMs; }

private:
    void Check();

    int64_t FIntervalMs;
    std::function<void()> FOnTick;
    QTimer FCheck;
    bool FRunning = false;
    // The clock reading at which the next tick is due.
    int64_t FNextMs = 0;
    // Counts the starts, so that a tick loop notices a restart made by its own handler.
    uint32_t FStartCount = 0;
};
