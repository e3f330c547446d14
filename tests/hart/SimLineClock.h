#pragma once
// A manual clock for tests on the simulated line that moves on by itself whenever the line is quiet: every
// byte one side wrote has been read by the other, the simulator has no reply under way, the engine is not
// about to send (a frame waiting for its link grant waits on this clock) and the event loop has nothing to
// do. It then jumps to the moment the next timer on the program's clock is due. So wait times, gaps, link
// grants, time-outs and countdowns end as soon as nothing else can happen, and never because a busy
// machine was slow to deliver a reply.
//
// The simulator's reply delays count on the same clock. Made after the engine has opened its port; put in
// place, as the program's clock and the engine's line clock, for its life (the system clock and no wait
// hook afterwards).

#include "SimServer.h"

#include "platform/Clock.h"
#include "platform/TClockTimer.h"
#include "platform/TComponent.h"

#include <QElapsedTimer>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>

class TComEngine;

class SimLineClock {
public:
    SimLineClock(hartsim::SimServer& Server, TComEngine& Engine);
    ~SimLineClock();
    SimLineClock(const SimLineClock&) = delete;
    SimLineClock& operator=(const SimLineClock&) = delete;

    // The program's clock: the line clock, or the held one once HoldProgramClock was called.
    TManualClock& ProgramClock() { return FHeld ? *FHeld : FClock; }
    // Gives the program a clock of its own, which moves only when the test moves it, from the line clock's
    // reading on. The line's times (the engine's wait, gap and link grant, the simulator's delays) go on
    // moving by themselves: exchanges run while countdowns and time limits stand still.
    TManualClock& HoldProgramClock();

    // Lets Ms of line time pass: runs the event loop, the line clock moving on by itself to every timer
    // due meanwhile and then to the end, each time the line is quiet.
    void RunFor(int64_t Ms);
    // Runs the event loop until it finds nothing to do and the line is quiet, without moving the clock:
    // what a moved clock made due has run, and what it sent has been answered.
    void Settle();

private:
    struct DelayedReply {
        std::unique_ptr<TClockTimer> Timer;
        bool Done = false;
    };

    void Step();
    bool LineQuiet();

    // Watches the engine: the program may free it (a network dropped, the program ended) while the clock
    // still runs the test's waits.
    class TEngineWatch : public TComponent {
    public:
        explicit TEngineWatch(TComEngine* Engine);
        ~TEngineWatch() override;
        TComEngine* Engine = nullptr;

    protected:
        void Notification(TComponent* AComponent, TOperation Operation) override;
    };

    hartsim::SimServer& FServer;
    TEngineWatch FEngine;
    TManualClock FClock;
    std::unique_ptr<TManualClock> FHeld;
    // RunFor's end: the clock moves no further by itself while it runs.
    std::optional<int64_t> FRunUntil;
    std::list<DelayedReply> FDelayed;
    // The byte counts of both ends at the last look, and since when they stand still.
    std::array<int64_t, 4> FCounts {};
    QElapsedTimer FCountsSince;
};
