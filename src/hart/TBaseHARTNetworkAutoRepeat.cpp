// Auto-repeat of a single-device batch: after every good end the countdown starts again from the period (in
// seconds, one tick a second), and the batch runs again when it has run out. States reported to the
// windows: 0 off, 1 just switched on, 2 countdown armed after a good run, 3 counting down, 4 a run starts.

#include "hart/TBaseHARTNetwork.h"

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
    FAutoRepeat.FAktRepeatTimerTimeValue = FAutoRepeat.FAutoRepeatTimerTimeValue;
    FAutoRepeat.FAutoRepeatTimerStateIndex = RepeatArmed;
    FAutoRepeatTimer.Start(AutoRepeatTickMs);
    SetSystemStatus(TSystemStatus::sys_stat_IDLE_BUT_AutoRepeatTimerActive);
    NotifyRepeatProgress();
}

void TBaseHARTNetwork::AutoRepeatTimerTick()
{
    if (!FAutoRepeat.FAutoRepeatTimerModeAktiv) {
        FAutoRepeatTimer.Stop();
        return;
    }
    if (FAutoRepeat.FAktRepeatTimerTimeValue > 0) {
        --FAutoRepeat.FAktRepeatTimerTimeValue;
        FAutoRepeat.FAutoRepeatTimerStateIndex = RepeatCounting;
        NotifyRepeatProgress();
        return;
    }
    FAutoRepeatTimer.Stop();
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
