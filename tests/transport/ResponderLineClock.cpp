#include "ResponderLineClock.h"

#include "platform/TClockTimer.h"
#include "support/WaitUntil.h"
#include "transport/TComEngine.h"
#include "transport/TZEM908ComPort.h"

#include <QAbstractEventDispatcher>

namespace {

// Bytes a purge or a closed port threw away are never read; counts that disagree but stand still this
// long (system time) are taken as agreeing. Long, so that a busy machine slow to pass a reply through the
// terminal never has its reply taken for one thrown away.
constexpr int DroppedBytesGraceMs = 1000;
// How long RunFor may take in system time before it gives up (a line that never goes quiet).
constexpr int RunLimitMs = 10000;

} // namespace

ResponderLineClock::ResponderLineClock(HartResponder& Peer, TComEngine& Engine)
    : FPeer(Peer)
    , FEngine(Engine)
{
    SetClock(&FClock);
    FEngine.SetLineClock(&FClock);
    FCountsSince.start();
    SetWaitStepHook([this] { Step(); });
}

ResponderLineClock::~ResponderLineClock()
{
    SetWaitStepHook(nullptr);
    FEngine.SetLineClock(nullptr);
    SetClock(nullptr);
}

bool ResponderLineClock::LineQuiet()
{
    const TCustomComPort* port = FEngine.GetComPort();
    if (FEngine.GetComState() == TComState::cst_TX && !FEngine.WaitsForLinkGrant())
        return false;
    if (!port || !port->GetConnected())
        return true; // nothing flows on a closed line
    const std::array<int64_t, 4> counts { FPeer.BytesIn(), port->GetBytesOut(), FPeer.BytesOut(), port->GetBytesIn() };
    if (counts != FCounts) {
        FCounts = counts;
        FCountsSince.restart();
    }
    const bool balanced = counts[0] == counts[1] && counts[2] == counts[3];
    return balanced || FCountsSince.elapsed() >= DroppedBytesGraceMs;
}

void ResponderLineClock::Step()
{
    // One more turn of the loop that finds nothing to do: what the last turn started has run its course.
    if (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents) || !LineQuiet())
        return;
    std::optional<int64_t> due = TClockTimer::NextDueMs(FClock);
    if (FRunUntil && (!due || *due > *FRunUntil))
        due = FRunUntil;
    const int64_t now = FClock.TickCountMs();
    if (due && *due > now)
        FClock.AdvanceMs(*due - now);
}

void ResponderLineClock::RunFor(int64_t Ms)
{
    const int64_t until = FClock.TickCountMs() + Ms;
    FRunUntil = until;
    WaitUntil([&] { return FClock.TickCountMs() >= until; }, RunLimitMs);
    FRunUntil.reset();
}
