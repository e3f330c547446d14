#include "SimLineClock.h"

#include "support/WaitUntil.h"
#include "transport/TComEngine.h"
#include "transport/TZEM908ComPort.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

// Bytes a purge threw away are never read; counts that disagree but stand still this long are taken as
// agreeing. Long, so that a reply a busy machine is slow to pass through the terminal is never taken for
// one thrown away (the clock would then end its wait before it arrived).
constexpr int PurgedBytesGraceMs = 1000;
// How long RunFor and Settle may take in system time before they give up (a line that never goes quiet).
constexpr int LineClockRunLimitMs = 10000;

} // namespace

SimLineClock::SimLineClock(hartsim::SimServer& Server, TComEngine& Engine)
    : FServer(Server)
    , FEngine(&Engine)
{
    SetClock(&FClock);
    Engine.SetLineClock(&FClock);
    FServer.DelayReply = [this](int DelayMs, std::function<void()> Send) {
        DelayedReply& reply = FDelayed.emplace_back();
        reply.Timer = std::make_unique<TClockTimer>(
            DelayMs,
            [&reply, Send = std::move(Send)] {
                reply.Done = true;
                Send();
            },
            TClockTimer::TKind::SingleShot);
        reply.Timer->SetClock(&FClock);
        reply.Timer->Start();
    };
    FCountsSince.start();
    SetWaitStepHook([this] { Step(); });
}

SimLineClock::~SimLineClock()
{
    SetWaitStepHook(nullptr);
    FServer.DelayReply = nullptr;
    if (FEngine.Engine)
        FEngine.Engine->SetLineClock(nullptr);
    SetClock(nullptr);
}

SimLineClock::TEngineWatch::TEngineWatch(TComEngine* Engine)
    : TComponent(nullptr)
    , Engine(Engine)
{
    FreeNotification(Engine);
}

SimLineClock::TEngineWatch::~TEngineWatch()
{
    if (Engine)
        RemoveFreeNotification(Engine);
}

void SimLineClock::TEngineWatch::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == Engine)
        Engine = nullptr;
}

TManualClock& SimLineClock::HoldProgramClock()
{
    if (!FHeld) {
        FHeld = std::make_unique<TManualClock>(FClock);
        SetClock(FHeld.get());
    }
    return *FHeld;
}

bool SimLineClock::LineQuiet()
{
    // Without an engine nothing more is sent: the line is quiet once the simulator has finished.
    const TComEngine* engine = FEngine.Engine;
    if (!engine)
        return !FServer.IsSending();
    const TCustomComPort* port = engine->GetComPort();
    if (!port || FServer.IsSending() || (engine->GetComState() == TComState::cst_TX && !engine->WaitsForLinkGrant()))
        return false;
    const std::array<int64_t, 4> counts { FServer.BytesIn(), port->GetBytesOut(), FServer.BytesOut(),
        port->GetBytesIn() };
    if (counts != FCounts) {
        FCounts = counts;
        FCountsSince.restart();
    }
    const bool balanced = counts[0] == counts[1] && counts[2] == counts[3];
    return balanced || FCountsSince.elapsed() >= PurgedBytesGraceMs;
}

void SimLineClock::Step()
{
    FDelayed.remove_if([](const DelayedReply& Reply) { return Reply.Done; });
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

void SimLineClock::RunFor(int64_t Ms)
{
    const int64_t until = FClock.TickCountMs() + Ms;
    FRunUntil = until;
    WaitUntil([&] { return FClock.TickCountMs() >= until; }, LineClockRunLimitMs);
    FRunUntil.reset();
    Settle();
}

void SimLineClock::Settle()
{
    QDeadlineTimer deadline(LineClockRunLimitMs);
    // Two quiet turns in a row: what the first one started (a timer fallen due, a byte written) has been
    // taken up by the second.
    int quietTurns = 0;
    while (quietTurns < 2 && !deadline.hasExpired()) {
        const bool busy = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FDelayed.remove_if([](const DelayedReply& Reply) { return Reply.Done; });
        quietTurns = busy || !LineQuiet() ? 0 : quietTurns + 1;
        if (!busy)
            QThread::msleep(1);
    }
}
