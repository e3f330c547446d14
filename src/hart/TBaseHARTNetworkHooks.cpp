// The points where this network meets polling, recording and multi-device batches. Until those
// operations run on the network, nothing of theirs can be under way: the stops, pauses and suspensions
// have nothing to act on, and a cancel or time-out in their states finds no batch of theirs.

#include "hart/TBaseHARTNetwork.h"

void TBaseHARTNetwork::DevicesPollingStop()
{
    if (FPollingInProgress)
        PollingStop();
}

void TBaseHARTNetwork::PollingStop()
{
    FPollingInProgress = false;
    FPollingPaused = false;
}

void TBaseHARTNetwork::RequestPollingStop()
{
    DevicesPollingStop();
}

void TBaseHARTNetwork::RequestPollingPause() { }

void TBaseHARTNetwork::PollingResume() { }

void TBaseHARTNetwork::SuspendRecording(bool) { }

void TBaseHARTNetwork::ResumeRecording() { }

void TBaseHARTNetwork::StopRecording() { }

void TBaseHARTNetwork::StartRecordingIdleCheckerWhenIdle() { }

bool TBaseHARTNetwork::CountsRecordingTransmissions() const
{
    return false;
}

void TBaseHARTNetwork::CancelMultiBatchProgress()
{
    THART_Generic* engine = GetDevice(detectindex);
    if (engine && engine->DisableAbortBatchListProcess())
        return;
    FBatchStopRequest = true;
    StartCancelTimeOut(FTimeOutTimer_TimeOutValue);
}

void TBaseHARTNetwork::EndMultiBatchByTimeOut()
{
    FBatchInProgress = false;
    FBatchStopRequest = false;
    SetSystemStatus(TSystemStatus::sys_stat_IDLE);
}
