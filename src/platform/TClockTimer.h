#pragma once
// A timer that measures its time on the program's clock (platform/Clock.h) rather than on the system
// timer alone, so that time limits, protocol waits and countdowns count real milliseconds in the program
// and follow a manual clock in tests.
//
// It looks at the clock when the time should be due by the system timer, and, on a clock other than the
// system's, at least every CheckIntervalMs; a manual clock that is moved (TManualClock::AdvanceMs, SetClock) makes
// every running timer look again on the next turn of the event loop. A repeating timer runs its handler once for every
// whole period the clock has moved on since the start: when the clock has moved on by several periods
// since the last look (a manual clock advanced at once, a machine that slept), the handler runs once for
// each of them, in a row. A single-shot timer runs its handler once and stops. The handler may stop or
// restart the timer; a restart counts from the moment of the restart.
//
// A timer counts on the program's clock unless it is given one of its own (a part whose times a test moves
// apart from the rest of the program).
//
// Runs on the thread that made it (the main thread).

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class IClock;

class TClockTimer {
public:
    // The longest the timer goes without looking at a clock other than the system's, in ms of system time.
    static constexpr int CheckIntervalMs = 50;

    enum class TKind : uint8_t { Repeating, SingleShot };

    TClockTimer(int64_t IntervalMs, std::function<void()> OnTick, TKind Kind = TKind::Repeating);
    ~TClockTimer();
    TClockTimer(const TClockTimer&) = delete;
    TClockTimer& operator=(const TClockTimer&) = delete;

    // Starts counting from now; the first tick comes one interval later. Restarts a running timer.
    void Start();
    // The same with a new interval (at least 1 ms).
    void Start(int64_t IntervalMs);
    void Stop();
    bool IsRunning() const { return FRunning; }
    int64_t GetInterval() const { return FIntervalMs; }
    // The clock this timer counts on; none: the program's clock. Not owned. A running timer keeps the time
    // it has left.
    void SetClock(IClock* Value);

    // The reading of OnClock at which the earliest running timer that counts on it is due, if any runs.
    // Tests that drive a manual clock move it there when nothing else is under way.
    static std::optional<int64_t> NextDueMs(const IClock& OnClock);
    // The clock was moved or replaced: every running timer looks at it on the next turn of the loop.
    static void ClockMoved();

private:
    void Check();
    void ArmCheck(int64_t NowMs);
    IClock& TimerClock() const;

    int64_t FIntervalMs;
    std::function<void()> FOnTick;
    TKind FKind;
    IClock* FClock = nullptr;
    QTimer FCheck;
    bool FRunning = false;
    // The clock reading at which the next tick is due.
    int64_t FNextMs = 0;
    // Counts the starts, so that a tick loop notices a restart made by its own handler.
    uint32_t FStartCount = 0;
    // Dies with the timer: a handler may free the timer that runs it.
    std::shared_ptr<const char> FLife = std::make_shared<const char>('\0');
};
