// Auto-repeat of a single-device batch: after every good end the batch runs again one period (in whole
// seconds) after the start of the run that ended, so the period is the time from start to start; the
// countdown shows the whole seconds left and ticks on the second before the next start. States reported to
// the windows: 0 off, 1 just switched on, 2 countdown armed after a good run, 3 counting down, 4 a run
// starts.

#include "hart/TBaseHARTNetwork.h"

#include "platform/Clock.h"

namespace {

constexpr int RepeatOff = 0;
constexpr int RepeatSwitchedOn = 1;
constexpr int RepeatArmed = 2;
constexpr int RepeatCounting = 3;
constexpr int RepeatRunStarts = 4;

} // namespace

void TBaseHARTNetwork::StartSingleBatchCommandListAutoTimerRepeatMode(
    uint8_t index, uint32_t AutoRepeatTimeInSec, TSystemStatus sys_status)
{
    if (FAutoRepeat.FAutoRepeatTimerModeAktiv)
        return;
    SuspendRecording(true);
    FAutoRepeat.FAutoRepeatTimerModeAktiv = true;
    FAutoRepeat.FAutoRepeatTimerTimeValue = AutoRepeatTimeInSec;
    FAutoRepeat.FAktRepeatTimerTimeValue = AutoRepeatTimeInSec;
    FAutoRepeat.FAutoRepeatTimerDevIndex = index;
    FAutoRepeat.FAutoRepeatTimerDevSysStat = sys_status;
    FAutoRepeat.FAutoRepeatTimerStateIndex = RepeatSwitchedOn;
    NotifyRepeatProgress();
    // RunAutoRepeatBatch leaves the mode itself when the batch does not start; a run that ended at once
    // (a port that cannot be written) has left it too.
    if (RunAutoRepeatBatch() && FAutoRepeat.FAutoRepeatTimerModeAktiv) {
        FAutoRepeat.FAutoRepeatTimerStateIndex = RepeatRunStarts;
        NotifyRepeatProgress();
    }
}

bool TBaseHARTNetwork::RunAutoRepeatBatch()
{
    THART_Generic* engine = GetDevice(FAutoRepeat.FAutoRepeatTimerDevIndex);
    FAutoRepeat.FRunStartedMs = Clock().TickCountMs();
    const bool started = FAutoRepeat.FAutoRepeatTimerDevSysStat != TSystemStatus::sys_stat_IDLE && engine
        && !engine->IsBatchListEmpty()
        && BeginSingleBatch(FAutoRepeat.FAutoRepeatTimerDevIndex, FAutoRepeat.FAutoRepeatTimerDevSysStat);
    if (!started)
        StopAutoRepeat();
    return started;
}

void TBaseHARTNetwork::ArmAutoRepeat()
{
    if (!FAutoRepeat.FAutoRepeatTimerModeAktiv || FAutoRepeatTimer.IsRunning()
        || FSystemStatus != TSystemStatus::sys_stat_IDLE)
        return;
    // The next start is one period after this run's start; the first tick comes when whole seconds are left.
    const int64_t left = FAutoRepeat.FRunStartedMs + int64_t(FAutoRepeat.FAutoRepeatTimerTimeValue) * AutoRepeatTickMs
        - Clock().TickCountMs();
    const int64_t seconds = left > 0 ? (left + AutoRepeatTickMs - 1) / AutoRepeatTickMs : 0;
    FAutoRepeat.FAktRepeatTimerTimeValue = static_cast<uint32_t>(seconds);
    FAutoRepeat.FAutoRepeatTimerStateIndex = RepeatArmed;
    FAutoRepeatTimer.Start(left > 0 ? left - (seconds - 1) * AutoRepeatTickMs : 1);
    SetSystemStatus(TSystemStatus::sys_stat_IDLE_BUT_AutoRepeatTimerActive);
    NotifyRepeatProgress();
}

void TBaseHARTNetwork::AutoRepeatTimerTick()
{
    if (!FAutoRepeat.FAutoRepeatTimerModeAktiv) {
        FAutoRepeatTimer.Stop();
        return;
    }
    if (FAutoRepeat.FAktRepeatTimerTimeValue > 1) {
        --FAutoRepeat.FAktRepeatTimerTimeValue;
        FAutoRepeat.FAutoRepeatTimerStateIndex = RepeatCounting;
        if (FAutoRepeatTimer.GetInterval() != AutoRepeatTickMs)
            FAutoRepeatTimer.Start(AutoRepeatTickMs);
        NotifyRepeatProgress();
        return;
    }
    FAutoRepeatTimer.Stop();
    FAutoRepeat.FAktRepeatTimerTimeValue = 0;
    FAutoRepeat.FAutoRepeatTimerStateIndex = RepeatRunStarts;
    NotifyRepeatProgress();
    RunAutoRepeatBatch();
}

void TBaseHARTNetwork::StopAutoRepeat(int KeepListOf)
{
    if (!FAutoRepeat.FAutoRepeatTimerModeAktiv && !FAutoRepeatTimer.IsRunning())
        return;
    if (FAutoRepeat.FAutoRepeatTimerDevIndex != KeepListOf)
        if (THART_Generic* engine = GetDevice(FAutoRepeat.FAutoRepeatTimerDevIndex))
            engine->ClearBatchList();
    FAutoRepeatTimer.Stop();
    FAutoRepeat.FAutoRepeatTimerModeAktiv = false;
    FAutoRepeat.FAutoRepeatTimerStateIndex = RepeatOff;
    FAutoRepeat.FAktRepeatTimerTimeValue = 0;
    if (FSystemStatus == TSystemStatus::sys_stat_IDLE_BUT_AutoRepeatTimerActive)
        SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    NotifyRepeatProgress();
}

void TBaseHARTNetwork::NotifyRepeatProgress()
{
    CallEvent(
        OnRepeatTimerProgress, this, FAutoRepeat.FAktRepeatTimerTimeValue, FAutoRepeat.FAutoRepeatTimerStateIndex);
}
