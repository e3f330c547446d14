/*
 * Drives OnTimer from a QTimer that is made when the timer first becomes runnable. Changes that
 * affect ticking go through UpdateTimer, which starts, pauses or frees the QTimer; each timeout
 * runs Tick, then DoTimer, then the handler. FInTimerEvent marks that the handler is on the stack,
 * and FLife tells Tick and DoTimer whether the object survived it.
 */
#include "foundation/TMyTimerCustom.h"

#include <QTimer>
#include <QtDebug>

#include <algorithm>

// No QTimer is made here although FEnabled starts true: Runnable also needs a handler, so
// SetOnTimer brings the first start.
TMyTimerCustom::TMyTimerCustom(TComponent* AOwner)
    : TMyComponent(AOwner)
{
}

TMyTimerCustom::~TMyTimerCustom()
{
    Destroying();
    FEnabled = false;
    FOnTimer = nullptr;
    // Expires the weak pointers of a Tick or DoTimer still on the stack. FInTimerEvent is left as
    // it is, because FreeTimer reads it to choose deferred deletion.
    FLife.reset();
    FreeTimer();
}

void TMyTimerCustom::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TMyTimerCustom::SetInterval(uint32_t Value)
{
    if (Value == FInterval)
        return;
    FInterval = Value;
    UpdateTimer();
}

void TMyTimerCustom::SetOnTimer(TNotifyEvent Value)
{
    const bool wasSet = static_cast<bool>(FOnTimer);
    FOnTimer = std::move(Value);
    // Swapping one handler for another leaves the running interval alone; only gaining or losing a
    // handler matters.
    if (wasSet != static_cast<bool>(FOnTimer))
        UpdateTimer();
}

void TMyTimerCustom::SetThreaded(bool Value)
{
    if (Value == FThreaded)
        return;
    if (FInTimerEvent)
        throw EInvalidOperation(
            QStringLiteral("Cannot change %s in the timer event").replace(QLatin1String("%s"), "TMyTimer.Threaded"));
    FThreaded = Value;
    UpdateTimer();
}

void TMyTimerCustom::SetThreadPriority(QThread::Priority Value)
{
    if (Value == FThreadPriority)
        return;
    FThreadPriority = Value;
    if (FThreaded)
        UpdateTimer();
}

void TMyTimerCustom::DoTimer()
{
    if (!FEnabled || IsDestroying() || !FOnTimer)
        return;
    // The handler is copied and the timer's life watched: the event may replace OnTimer or free the timer.
    const TNotifyEvent handler = FOnTimer;
    const std::weak_ptr<const char> life = FLife;
    FInTimerEvent = true;
    try {
        handler(this);
    } catch (...) {
        if (!life.expired())
            FInTimerEvent = false;
        throw;
    }
    if (!life.expired())
        FInTimerEvent = false;
}

bool TMyTimerCustom::Runnable() const
{
    return FInterval != 0 && FEnabled && FOnTimer;
}

void TMyTimerCustom::UpdateTimer()
{
    if (Runnable()) {
        StartTimer();
    } else if (FInTimerEvent) {
        // The QTimer is not freed while its own event runs: pause it, a later start resumes it.
        if (FTimer)
            FTimer->stop();
        FPaused = true;
    } else {
        FreeTimer();
    }
}

void TMyTimerCustom::StartTimer()
{
    // Single-shot mode is set only at creation, so a changed style needs a new QTimer.
    if (FTimer && FTimerThreaded != FThreaded)
        FreeTimer();
    const bool fresh = !FTimer;
    if (fresh) {
        FTimer = std::make_unique<QTimer>();
        FTimerThreaded = FThreaded;
        FTimer->setTimerType(Qt::PreciseTimer);
        FTimer->setSingleShot(FThreaded);
        QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] { Tick(); });
    }
    FPaused = false;
    // A restart or a resume reuses the QTimer, so it waits the full interval even with tmtePre.
    const bool fireAtOnce = fresh && FThreaded && FEventTime == TMyTimerEventTimeType::tmtePre;
    // QTimer takes an int: an interval of 3000000000 is cut to 2147483647 instead of turning
    // negative.
    FTimer->start(fireAtOnce ? 0 : static_cast<int>(std::min<uint32_t>(FInterval, INT32_MAX)));
}

void TMyTimerCustom::Tick()
{
    const std::weak_ptr<const char> life = FLife;
    // Exceptions stop here so that none passes into Qt's event dispatch.
    try {
        DoTimer();
    } catch (const std::exception& e) {
        qWarning("TMyTimer: OnTimer raised: %s", e.what());
    } catch (...) {
        qWarning("TMyTimer: OnTimer raised an unknown exception");
    }
    if (life.expired())
        return;
    // Threaded style: the next interval counts from the end of this event.
    if (FTimer && FTimerThreaded && !FPaused && Runnable())
        FTimer->start(static_cast<int>(std::min<uint32_t>(FInterval, INT32_MAX)));
}

void TMyTimerCustom::FreeTimer()
{
    FPaused = false;
    if (!FTimer)
        return;
    std::unique_ptr<QTimer> timer = std::move(FTimer);
    timer->stop();
    if (FInTimerEvent) {
        // Freed from inside its own event: the QTimer is still emitting, so it goes on the next turn.
        QObject::disconnect(timer.get(), nullptr, nullptr, nullptr);
        timer.release()->deleteLater();
    }
}
