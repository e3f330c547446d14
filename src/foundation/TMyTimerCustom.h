#pragma once
// Timer component whose event always runs on the main thread.
//
// The timer ticks through a QTimer on the main thread; there is no worker thread. Threaded, SyncEvent and
// ThreadPriority are kept as properties (with the check that Threaded cannot change inside the timer's
// own event) and choose the tick style:
// - Threaded (the default): the first tick comes at once (tmtePre) or one interval after the start
//   (tmtePost); every later tick one interval after the previous event has ended, so the event's own run
//   time adds to the period.
// - not Threaded: a plain repeating timer, first tick one interval after the start.
// Setting Enabled false (or Interval 0, or clearing OnTimer) from inside the event pauses the timer; making
// it runnable again resumes it with a fresh interval count. The same from outside the event stops it and
// frees its QTimer; a later start begins anew. Changing Interval or ThreadPriority of a running timer
// restarts its interval count.
//
// An exception raised by OnTimer ends that event only: it is reported as a warning and the timer keeps
// ticking. The timer may be freed from inside its own event.

#include "foundation/TMyBaseComponent.h"
#include "platform/Events.h"

#include <QThread>

#include <memory>

class QTimer;

enum class TMyTimerEventTimeType : uint8_t {
    tmtePre, // fire, then wait the interval
    tmtePost // wait the interval, then fire
};

class TMyTimerCustom : public TMyComponent {
public:
    explicit TMyTimerCustom(TComponent* AOwner);
    ~TMyTimerCustom() override;

protected:
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    uint32_t GetInterval() const { return FInterval; }
    void SetInterval(uint32_t Value);
    const TNotifyEvent& GetOnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value);
    bool GetSyncEvent() const { return FSyncEvent; }
    void SetSyncEvent(bool Value) { FSyncEvent = Value; }
    bool GetThreaded() const { return FThreaded; }
    // Raises EInvalidOperation "Cannot change TMyTimer.Threaded in the timer event" when the value would
    // change from inside the timer's own event.
    void SetThreaded(bool Value);
    TMyTimerEventTimeType GetEventTime() const { return FEventTime; }
    void SetEventTime(TMyTimerEventTimeType Value) { FEventTime = Value; }
    QThread::Priority GetThreadPriority() const { return FThreadPriority; }
    void SetThreadPriority(QThread::Priority Value);

    // Runs OnTimer when the timer is enabled, not being destroyed and has an event; InTimerEvent() is true
    // meanwhile (also cleared when the event raises).
    virtual void DoTimer();
    bool InTimerEvent() const { return FInTimerEvent; }

private:
    bool Runnable() const;
    void UpdateTimer();
    void StartTimer();
    void Tick();
    void FreeTimer();

    bool FEnabled = true;
    uint32_t FInterval = 1000;
    TNotifyEvent FOnTimer;
    bool FSyncEvent = true;
    bool FThreaded = true;
    std::unique_ptr<QTimer> FTimer;
    bool FTimerThreaded = false; // the tick style FTimer was made for
    bool FPaused = false;
    TMyTimerEventTimeType FEventTime = TMyTimerEventTimeType::tmtePost;
    QThread::Priority FThreadPriority = QThread::NormalPriority;
    bool FInTimerEvent = false;
    // Dies with the timer; the tick handler and DoTimer check it after the event, which may free the timer.
    std::shared_ptr<const char> FLife = std::make_shared<const char>('\0');
};
