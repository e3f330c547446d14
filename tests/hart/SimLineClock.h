#pragma once
// A manual clock for tests on the simulated line that moves on by itself whenever the line is quiet: every
// byte one side wrote has been read by the other, the simulator has no reply under way, the engine is not
// about to send and the event loop has nothing to do. It then jumps to the moment the next timer on the
// program's clock is due. So wait times, gaps, time-outs and countdowns end as soon as nothing else can
// happen, and never because a busy machine was slow to deliver a reply.
//
// The simulator's reply delays count on the same clock. Made after the engine has opened its port; put in
// place for its life (the system clock and no wait hook afterwards).

#include "SimServer.h"

#include "platform/Clock.h"
#include "platform/TClockTimer.h"

#include <QElapsedTimer>

#include <array>
#include <cstdint>
#include <list>
#include <memory>

class TComEngine;

class SimLineClock {
public:
    SimLineClock(hartsim::SimServer& Server, TComEngine& Engine);
    ~SimLineClock();
    SimLineClock(const SimLineClock&) = delete;
    SimLineClock& operator=(const SimLineClock&) = delete;

    TManualClock& Manual() { return FClock; }
    // Off: the clock moves only when the test moves it.
    void SetAutoAdvance(bool On) { FAutoAdvance = On; }

private:
    struct DelayedReply {
        std::unique_ptr<TClockTimer> Timer;
        bool Done = false;
    };

    void Step();
    bool LineQuiet();

    hartsim::SimServer& FServer;
    TComEngine& FEngine;
    TManualClock FClock;
    bool FAutoAdvance = true;
    std::list<DelayedReply> FDelayed;
    // The byte counts of both ends at the last look, and since when they stand still.
    std::array<int64_t, 4> FCounts {};
    QElapsedTimer FCountsSince;
};
