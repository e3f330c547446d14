#pragma once
// The timer component programs use; see TMyTimerCustom for how it ticks. Defaults: Enabled true,
// Interval 1000 ms, EventTime tmtePost, SyncEvent true, Threaded true, ThreadPriority normal.

#include "foundation/TMyTimerCustom.h"

class TMyTimer : public TMyTimerCustom {
public:
    using TMyTimerCustom::TMyTimerCustom;

    using TMyTimerCustom::GetEnabled;
    using TMyTimerCustom::GetEventTime;
    using TMyTimerCustom::GetInterval;
    using TMyTimerCustom::GetOnTimer;
    using TMyTimerCustom::GetSyncEvent;
    using TMyTimerCustom::GetThreaded;
    using TMyTimerCustom::GetThreadPriority;
    using TMyTimerCustom::SetEnabled;
    using TMyTimerCustom::SetEventTime;
    using TMyTimerCustom::SetInterval;
    using TMyTimerCustom::SetOnTimer;
    using TMyTimerCustom::SetSyncEvent;
    using TMyTimerCustom::SetThreaded;
    using TMyTimerCustom::SetThreadPriority;
};
