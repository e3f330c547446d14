#pragma once
// A manual clock for transport tests against a scripted responder that moves on by itself whenever the
// line is quiet: every byte one side wrote has been read by the other, the engine is not about to send and
// the event loop has nothing to do. It then jumps to the moment the next timer on it is due. Wait times,
// gaps, retries and the responder's pauses so count exact milliseconds, and never end because a busy
// machine was slow to deliver a byte.
//
// Made after the engine has opened its port; put in place, as the program's clock and the engine's line
// clock, for its life.

#include "HartResponder.h"

#include "platform/Clock.h"

#include <QElapsedTimer>

#include <array>
#include <cstdint>
#include <optional>

class TComEngine;

class ResponderLineClock {
public:
    ResponderLineClock(HartResponder& Peer, TComEngine& Engine);
    ~ResponderLineClock();
    ResponderLineClock(const ResponderLineClock&) = delete;
    ResponderLineClock& operator=(const ResponderLineClock&) = delete;

    TManualClock& Clock() { return FClock; }
    // Lets Ms of line time pass: runs the event loop, the clock moving on by itself to every timer due
    // meanwhile and then to the end, each time the line is quiet.
    void RunFor(int64_t Ms);

private:
    void Step();
    bool LineQuiet();

    HartResponder& FPeer;
    TComEngine& FEngine;
    TManualClock FClock;
    std::optional<int64_t> FRunUntil;
    std::array<int64_t, 4> FCounts {};
    QElapsedTimer FCountsSince;
};
