// Polling: the measurement batches of the devices on the polling list, device after device and cycle after
// cycle, until a stop, the user time limit or the system time limit (30 days) ends it. Every accepted
// reply is pushed into the device object (UpdateDevMeasWinFields), which refreshes the device's
// measurement and trend windows. Failures of a device are counted on its entry and reported once the
// count passes the threshold; the first good replies count them down again.
//
// The polling list holds one entry per device with the reasons it is polled for. A withdrawn entry is only
// marked while polling runs; the marked entries are freed when the cycle moves to the next entry. When the
// entry being polled is withdrawn while its request is outstanding, the reply is still taken for that
// device, and polling moves on after it (a reply handed to another device's engine would be refused and
// counted against that device).

#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_GenericMeasBlock.h"
#include "platform/SysUtils.h"
#include "transport/TComEngine.h"

#include <algorithm>

// ---- Entry points ----

bool TBaseHARTNetwork::DevicesPollingOn_ATMeasWindowMode()
{
    if (!FPolling.FPollingGlobalMaxTimerModeEnabled || FPolling.FPollingGlobalMaxTimerMarLejartEgyszer) {
        AddLog(QStringLiteral("SYS"),
            QStringLiteral("The Polling Max Timer has expired! Query the device can not be started again..."));
        return false;
    }
    FPolling.FPollingIsNoWindowModeEN = false;
    return PollingStart();
}

bool TBaseHARTNetwork::DevicePollingOn_ATNoWindowModeEnabled()
{
    if (!FPolling.FPollingGlobalMaxTimerModeEnabled || FPolling.FPollingGlobalMaxTimerMarLejartEgyszer) {
        AddLog(QStringLiteral("SYS"),
            QStringLiteral("The Polling Max Timer has expired! Query the device can not be started again..."));
        return false;
    }
    FPolling.FPollingIsNoWindowModeEN = true;
    return PollingStart();
}

bool TBaseHARTNetwork::DevicePollingOn_ONECycle()
{
    FPolling.FPollingStartOneCycleMode = true;
    const bool started = PollingStart();
    // A start that failed must not leave the next polling in one-cycle mode.
    if (!started)
        FPolling.FPollingStartOneCycleMode = false;
    return started;
}

void TBaseHARTNetwork::DevicesPollingStop()
{
    const bool anyLimit = FPolling.FPollingUserMaxTimerModeEnabled || FPolling.FPollingGlobalMaxTimerModeEnabled;
    if (anyLimit && FPollingMaxTimeTimer.IsRunning())
        StopPollingTimeLimit();
    if (!FPolling.FPollingInProgress)
        return;
    // Paused, no reply is awaited that could honour a request: the stop comes at once.
    if (FPolling.FPollingTimerImmediatelyStop || FPolling.FPollingPaused)
        PollingStop();
    else
        FPolling.FPollingCancelRequest = true;
}

void TBaseHARTNetwork::DevicesPollingStopImmediately()
{
    FPolling.FPollingTimerImmediatelyStop = true;
    DevicesPollingStop();
    FPolling.FPollingTimerImmediatelyStop = false;
}

void TBaseHARTNetwork::RequestPollingStop()
{
    DevicesPollingStop();
}

void TBaseHARTNetwork::RequestPollingPause()
{
    if (FPolling.FPollingInProgress && !FPolling.FPollingPaused)
        FPolling.FPollingPauseRequest = true;
}

// ---- The polling list kept by the caller ----

bool TBaseHARTNetwork::AddItemToPollingList(int dev_index_id)
{
    if (!FPolling.FPollingIsNoWindowModeEN || !GetDevice_(dev_index_id))
        return false;
    return UpdatePollingList(static_cast<uint8_t>(dev_index_id), true, TPollingItemType::pit_No_Visual_Item);
}

bool TBaseHARTNetwork::DelItemFromPollingList(int dev_index_id)
{
    if (!FPolling.FPollingIsNoWindowModeEN || PollingListIndexOf(dev_index_id) < 0)
        return false;
    return UpdatePollingList(static_cast<uint8_t>(dev_index_id), false, TPollingItemType::pit_No_Visual_Item);
}

bool TBaseHARTNetwork::ClearAllItemFromPollingList()
{
    if (!FPolling.FPollingIsNoWindowModeEN)
        return false;
    // The entry being polled must not vanish under a running cycle.
    PollingStop();
    FPolling.FPollingList.clear();
    return true;
}

int TBaseHARTNetwork::GetPollingProgressState() const
{
    return FPolling.FPollingInProgress ? FPolling.FLastPollingState : -1;
}

int TBaseHARTNetwork::LastPollingDeviceIndex() const
{
    return FPolling.FPollingInProgress ? -1 : FPolling.FPollingDeviceIndex;
}

QString TBaseHARTNetwork::SecondsToTimeStr(uint32_t seconds)
{
    const int64_t s = seconds;
    return Format(QStringLiteral("%d:%0.2d:%0.2d"), { s / 3600, s / 60 % 60, s % 60 });
}

// ---- The list while polling runs ----

TPollingListItem* TBaseHARTNetwork::CurrentPollingEntry() const
{
    return PollingListItem(FPolling.FLastPollingIndex);
}

// Withdraws a reason while polling runs: the entry is only marked (freed when the cycle moves on). Type
// pit_MeasTrendWinItem keeps the other reason; pit_MeasWinItem stays for a reason other than its own.
bool TBaseHARTNetwork::WithdrawFromRunningPolling(int Index, TPollingItemType reason)
{
    using T = TPollingItemType;
    TPollingListItem* entry = PollingListItem(Index);
    if (!entry)
        return false;
    const T type = entry->GetItemType();
    bool mark = type == reason || type == T::pit_No_Visual_Item || type == T::pit_TrendWinItem;
    if (type == T::pit_MeasTrendWinItem) {
        if (reason == T::pit_MeasWinItem)
            entry->SetItemType(T::pit_TrendWinItem);
        else if (reason == T::pit_TrendWinItem)
            entry->SetItemType(T::pit_MeasWinItem);
        else
            mark = true;
    }
    bool nextFound = true;
    if (mark) {
        entry->SetItem_Del(true);
        if (Index == FPolling.FLastPollingIndex && FPolling.FPollingPaused) {
            const int next = NextPollingEntry(Index);
            nextFound = next >= 0;
            if (nextFound) {
                FPolling.FPollingDeviceIndex = PollingListItem(next)->GetDev_Index();
                FPolling.FPollingCmdIndex = 0;
                FPolling.FPaused_DevIndex = FPolling.FPollingDeviceIndex;
                FPolling.FPaused_PollingIndex = next;
                FPolling.FPaused_PollingCmdIndex = 0;
            }
        } else if (Index == FPolling.FLastPollingIndex) {
            nextFound = std::any_of(FPolling.FPollingList.begin(), FPolling.FPollingList.end(),
                [](const auto& e) { return !e->GetItem_Del(); });
        }
    }
    if (FPolling.FPollingCancelRequest || !nextFound
        || (MeasWindowNumbers() == 0 && TrendWindowNumbers() == 0 && !FPolling.FPollingIsNoWindowModeEN))
        PollingStop();
    return true;
}

void TBaseHARTNetwork::PurgePollingList()
{
    for (auto it = FPolling.FPollingList.begin(); it != FPolling.FPollingList.end();) {
        TPollingListItem* entry = it->get();
        if (entry->GetItem_Del() && entry->GetItemType() == TPollingItemType::pit_MeasTrendWinItem)
            entry->SetItem_Del(false);
        if (entry->GetItem_Del())
            it = FPolling.FPollingList.erase(it);
        else
            ++it;
    }
}

// The entry From itself comes last: it is polled again when no other entry is left.
int TBaseHARTNetwork::NextPollingEntry(int From)
{
    const int n = PollingListCount();
    TPollingListItem* found = nullptr;
    for (int k = 1; k <= n && !found; ++k) {
        TPollingListItem* entry = PollingListItem(((From + k) % n + n) % n);
        if (!entry->GetItem_Del())
            found = entry;
    }
    PurgePollingList();
    if (!found)
        return -1;
    for (int i = 0; i < PollingListCount(); ++i)
        if (PollingListItem(i) == found)
            FPolling.FLastPollingIndex = i;
    return FPolling.FLastPollingIndex;
}

// ---- Start ----

void TBaseHARTNetwork::InstallPollingHandlers()
{
    InstallHandlers([this](const QByteArray& Buffer) { PollingReceived(Buffer); },
        [this](const QString& Text, TComErrorKind Kind) { PollingError(Text, Kind); },
        [this](const QString& Text) { PollingSendError(Text); });
    if (FComEngine)
        FComEngine->OnComStateChanged = [this](TObject*, TComState State) { PollingComStateChanged(State); };
}

bool TBaseHARTNetwork::PollingStart()
{
    StopAutoRepeat();
    if (FDevices.empty())
        return false;
    if (FPolling.FPollingInProgress)
        return true;
    FPolling.FPollingCancelRequest = false;
    FPolling.FPollingPauseRequest = false;
    FPolling.FPollingPaused = false;
    FPolling.FPaused_DevIndex = FPolling.FPaused_PollingIndex = FPolling.FPaused_PollingCmdIndex = -1;
    if (MeasWindowNumbers() == 0 && TrendWindowNumbers() == 0 && !FPolling.FPollingIsNoWindowModeEN)
        return false;
    SuspendRecording(true);
    if (!FPolling.FPollingIsNoWindowModeEN) {
        FPolling.FPollingList.clear();
        for (int i = 0; i < DeviceCount(); ++i) {
            const THARTDeviceObject* device = GetDevice_(i);
            if (device->DeviceMeasWin())
                UpdatePollingList(static_cast<uint8_t>(i), true, TPollingItemType::pit_MeasWinItem);
            if (device->DeviceTrendWin() && device->IsTrendWinVisible())
                UpdatePollingList(static_cast<uint8_t>(i), true, TPollingItemType::pit_TrendWinItem);
        }
    }
    // Entries withdrawn during an earlier run (or of devices no longer listed) do not start a new one.
    for (auto& entry : FPolling.FPollingList)
        if (!GetDevice(entry->GetDev_Index()))
            entry->SetItem_Del(true);
    PurgePollingList();
    for (auto& entry : FPolling.FPollingList) {
        THART_Generic* engine = GetDevice(entry->GetDev_Index());
        engine->PrepareMeasBatch();
        entry->SetDev_CMD_dbNUM(static_cast<uint8_t>(engine->BatchList().size()));
    }
    if (FPolling.FPollingList.empty())
        return false;

    TakeLine();
    InstallPollingHandlers();
    SetTransportRetries(FPolling.FPollingErrorDevThreshold);
    FPolling.FPollingUserMaxTimerElapsed = false;
    // A polling cycle starts this way every few requests: the line is formatted only for a log that keeps it.
    if (LogShown()) {
        if (FPolling.FPollingUserMaxTimerModeEnabled)
            AddLog(QStringLiteral("SYS"),
                Format(QStringLiteral("Start polling... (User Max timer is active! Remaining time: %s)"),
                    { SecondsToTimeStr(FPolling.FPollingUserMaxTimerValue) }));
        else if (FPolling.FPollingGlobalMaxTimerModeEnabled)
            AddLog(QStringLiteral("SYS"),
                Format(QStringLiteral("Start polling... (Max timer is active! Remaining time: %s)"),
                    { SecondsToTimeStr(FPolling.FPollingGlobalMaxTimerValue) }));
        else
            AddLog(QStringLiteral("SYS"), QStringLiteral("Start polling..."));
    }

    FPolling.FLastPollingIndex = 0;
    FPolling.FPollingDeviceIndex = FPolling.FPollingList.front()->GetDev_Index();
    FPolling.FPollingCmdIndex = 0;
    FPolling.FPollingInProgress = true;
    const uint32_t run = FRunStamp;
    FEventLinks.Fire(&THARTNetworkEventLinks::GetOnPollingStart, static_cast<TObject*>(this), PollingListCount());
    CallEvent(OnPollingDevicesStart, this, PollingListCount());
    if (run != FRunStamp || !FPolling.FPollingInProgress)
        return FPolling.FPollingInProgress;
    SetSystemStatus(TSystemStatus::sys_stat_NetworkPolling);
    // The limits count before the first request goes out: a request that cannot be written stops polling
    // at once, and the limit must not start after that.
    StartPollingTimeLimit();
    ReportPollingProgress(FPolling.FPollingDeviceIndex, FPolling.FPollingCmdIndex, ppQuery);
    if (FPolling.FPollingInProgress && run == FRunStamp)
        PollingEvaluateFrom(0);
    return FPolling.FPollingInProgress;
}

// ---- The walk over a device's measurement batch ----

// After a reply: with move the walk goes on from the next step; without, it stays on the current step,
// a repeating one, whose index function tells whether another item follows.
void TBaseHARTNetwork::PollingNextCommand(bool move)
{
    TPollingListItem* entry = CurrentPollingEntry();
    if (!entry || !GetDevice(FPolling.FPollingDeviceIndex)) {
        PollingStop();
        return;
    }
    // The entry was withdrawn while its request was out: its turn is over.
    if (entry->GetItem_Del()) {
        PollingDeviceDone();
        return;
    }
    uint8_t cursor = FPolling.FPollingCmdIndex;
    TBatchWalkPolicy walk = PollingWalkPolicy(cursor);
    TBatchWalker(walk).Advance(!move);
}

void TBaseHARTNetwork::PollingEvaluateFrom(uint8_t step)
{
    uint8_t cursor = step;
    TBatchWalkPolicy walk = PollingWalkPolicy(cursor);
    TBatchWalker(walk).Evaluate();
}

bool TBaseHARTNetwork::PollingBeginEntry(int Index)
{
    TPollingListItem* entry = PollingListItem(Index);
    THART_Generic* engine = entry ? GetDevice(entry->GetDev_Index()) : nullptr;
    if (!engine || engine->IsBatchListEmpty())
        return false;
    const uint8_t previous = FPolling.FPollingDeviceIndex;
    FPolling.FLastPollingIndex = Index;
    FPolling.FPollingDeviceIndex = entry->GetDev_Index();
    FPolling.FPollingCmdIndex = 0;
    const uint32_t run = FRunStamp;
    if (FPolling.FPollingDeviceIndex != previous)
        ReportPollingProgress(previous, FPolling.FPollingCmdIndex, ppTurnOver);
    if (FPolling.FPollingInProgress && run == FRunStamp)
        PollingEvaluateFrom(0);
    return true;
}

void TBaseHARTNetwork::PollingDeviceDone()
{
    FPolling.FPollingCmdIndex = 0;
    const uint32_t run = FRunStamp;
    if (TPollingListItem* entry = CurrentPollingEntry()) {
        if (entry->IsAllParancsAnswered()) {
            ReportPollingProgress(FPolling.FPollingDeviceIndex, FPolling.FPollingCmdIndex, ppAllAnswered);
        } else if (entry->IsAnyParancsAnswered() && FPolling.FLastPollingState != ppSilent) {
            if (THART_Generic* engine = GetDevice(FPolling.FPollingDeviceIndex))
                engine->MeasBlock()->SetValidState(false);
            ReportPollingProgress(FPolling.FPollingDeviceIndex, FPolling.FPollingCmdIndex, ppPartlyAnswered);
        }
    }
    if (!FPolling.FPollingInProgress || run != FRunStamp || FPolling.FPollingPaused)
        return;
    if (FPolling.FPollingStartOneCycleMode && FPolling.FLastPollingIndex >= PollingListCount() - 1) {
        PollingStop();
        return;
    }
    const int next = NextPollingEntry(FPolling.FLastPollingIndex);
    if (next < 0 || !PollingBeginEntry(next))
        PollingStop();
}

// ---- Replies and failures ----

void TBaseHARTNetwork::PollingReceived(const QByteArray& Buffer)
{
    THART_Generic* engine = GetDevice(FPolling.FPollingDeviceIndex);
    if (!FPolling.FPollingInProgress || FPolling.FPollingPaused || !engine)
        return;
    const TComError r = engine->Process(Buffer);
    AnswerTaken(engine, r);
    TPollingListItem* entry = CurrentPollingEntry();
    const uint8_t device = FPolling.FPollingDeviceIndex;
    const uint8_t cmd = static_cast<uint8_t>(engine->CmdTransmitted());
    const TSystemStatus state = FSystemStatus;
    const uint32_t run = FRunStamp;
    const auto stillRunning
        = [&] { return FPolling.FPollingInProgress && !FPolling.FPollingPaused && run == FRunStamp; };
    if (r != TComError::cerr_OK) {
        if (const int resends = TransportReSendNum(); resends > 0) {
            engine->AddWrongCRCErrorRxCount(static_cast<uint64_t>(resends));
            FComEngine->ClearReSendLastFrameNum();
        } else {
            engine->IncWrongCRCErrorRxCount();
        }
        if (engine->LastResponseCodes().ResponsesCMD == HARTBusyResponseCode)
            engine->IncDevBusyCount(1);
        if (entry)
            entry->SetOkParancsAnsweredButError(cmd);
        ReportPollingProgress(device, FPolling.FPollingCmdIndex, ppRefused);
        CallEvent(OnDeviceFrameError, this, engine, state);
        if (!stillRunning())
            return;
        const QString text = QStringLiteral("Error: \r\nHART: ") + engine->HARTErrorStr() + QStringLiteral("\r\n ")
            + engine->GetLastFrameErrorStr();
        const THART_FRAMERROR ferr = engine->GetLastFrameError();
        // Error codes in the response, length errors and replies too short for their command are answers
        // of a device that is there: they are reported as refused, not counted as failures. A reply cut
        // before its checksum fails the checksum test (CRC) and is counted.
        if (r == TComError::cerr_FRAMEERROR) {
            if (ferr != THART_FRAMERROR::hferr_NONE && ferr != THART_FRAMERROR::hferr_LEN)
                CountPollingError(CurrentPollingEntry(), text);
        } else if (r != TComError::cerr_SLAVEERROR) {
            RaisePollingError(text, device);
        }
    } else {
        engine->IncRxCount();
        if (entry) {
            entry->DecErrorDB();
            if (entry->GetError_DBNum() == 0 && entry->GetErrorStateTriggered()) {
                FEventLinks.Fire(&THARTNetworkEventLinks::GetOnNoMorePollingError, static_cast<TObject*>(this),
                    static_cast<int>(device));
                CallEvent(OnPollingDeviceNoMoreError, this, static_cast<int>(device));
                if (TPollingListItem* same = CurrentPollingEntry(); same == entry)
                    entry->ClearErrorStateOk();
            }
            if (TPollingListItem* same = CurrentPollingEntry(); same == entry)
                entry->SetOkParancsAnswered(cmd);
        }
        ReportPollingProgress(device, FPolling.FPollingCmdIndex, ppAnswered);
        if (THARTDeviceObject* object = GetDevice_(device))
            object->UpdateDevMeasWinFields();
        CallEvent(OnDeviceChanged, this, engine, state);
    }
    if (!stillRunning())
        return;
    // A device owed the cancel of its remote mode has answered: the cancel goes out before polling goes on.
    const auto goOn = [this, device, run] {
        if (FPolling.FPollingInProgress && !FPolling.FPollingPaused && run == FRunStamp)
            PollingGoOnAfterReply(device);
    };
    if (!SendOwedRemoteCancel(device, goOn))
        goOn();
}

void TBaseHARTNetwork::PollingGoOnAfterReply(uint8_t Device)
{
    THART_Generic* engine = GetDevice(Device);
    if (FPolling.FPollingPauseRequest) {
        PollingPause();
    } else if (FPolling.FPollingCancelRequest || !engine) {
        PollingStop();
    } else {
        const bool repeating = FPolling.FPollingCmdIndex < engine->BatchList().size()
            && engine->BatchList()[FPolling.FPollingCmdIndex].IsRepeating();
        PollingNextCommand(!repeating);
    }
}

void TBaseHARTNetwork::PollingError(const QString& Text, TComErrorKind Kind)
{
    THART_Generic* engine = GetDevice(FPolling.FPollingDeviceIndex);
    if (!FPolling.FPollingInProgress || FPolling.FPollingPaused || !engine)
        return;
    TPollingListItem* entry = CurrentPollingEntry();
    const uint8_t cmd = static_cast<uint8_t>(engine->CmdTransmitted());
    const uint32_t run = FRunStamp;
    // A transport that has no port (or link) to send on refuses every request at once, from inside the
    // send: moving on to the next request would recurse without end.
    if (Kind == TComErrorKind::NoPort || Kind == TComErrorKind::LinkFailure) {
        PollingPortFailure(Text);
        return;
    }
    const bool silent = Kind == TComErrorKind::NoAnswer;
    if (silent) {
        const int retries = FComEngine ? FComEngine->GetRetryCount() : 0;
        if (retries > 0) {
            engine->AddLostRxCount(static_cast<uint64_t>(retries));
            FComEngine->ClearRetryCount();
        } else {
            engine->IncLostRxCount();
        }
    }
    if (entry)
        entry->SetErrorParancsNotAnswered(cmd);
    ReportPollingProgress(FPolling.FPollingDeviceIndex, FPolling.FPollingCmdIndex, silent ? ppSilent : ppPortError);
    if (FPolling.FPollingInProgress && run == FRunStamp)
        CountPollingError(CurrentPollingEntry(), Text);
    if (!FPolling.FPollingInProgress || FPolling.FPollingPaused || run != FRunStamp)
        return;
    if (FPolling.FPollingCancelRequest)
        PollingStop();
    else if (silent)
        PollingDeviceDone();
    else
        PollingNextCommand(true);
}

void TBaseHARTNetwork::PollingSendError(const QString& Text)
{
    if (!FPolling.FPollingInProgress)
        return;
    const uint8_t device = FPolling.FPollingDeviceIndex;
    const uint8_t step = FPolling.FPollingCmdIndex;
    PollingStop();
    ReportPollingProgress(device, step, ppPortError);
    RaisePollingError(Text, device);
}

void TBaseHARTNetwork::PollingPortFailure(const QString& Text)
{
    FPolling.FPollingStopByPortError = true;
    PollingSendError(Text);
    PollingStop();
    FPolling.FPollingStopByPortError = false;
}

void TBaseHARTNetwork::PollingComStateChanged(TComState State)
{
    if (!FPolling.FPollingInProgress || FPolling.FPollingPaused)
        return;
    switch (State) {
    case TComState::cst_WAIT:
        ReportPollingProgress(FPolling.FPollingDeviceIndex, FPolling.FPollingCmdIndex, ppQuery);
        break;
    case TComState::cst_RX:
        ReportPollingProgress(FPolling.FPollingDeviceIndex, FPolling.FPollingCmdIndex, ppReceiving);
        break;
    case TComState::cst_TIMEDOUT:
        ReportPollingProgress(FPolling.FPollingDeviceIndex, FPolling.FPollingCmdIndex, ppSilent);
        break;
    default:
        break;
    }
}

// The fifth consecutive failure of an entry (its counter above the threshold of 3) and every further one
// raise the polling error; below that they are only counted.
void TBaseHARTNetwork::CountPollingError(TPollingListItem* Entry, const QString& Text)
{
    if (Entry && FPolling.FPollingErrorNumThreshold != 0
        && Entry->GetError_DBNum() <= FPolling.FPollingErrorNumThreshold)
        Entry->IncErrorDB();
    else
        RaisePollingError(Text, FPolling.FPollingDeviceIndex);
}

void TBaseHARTNetwork::RaisePollingError(const QString& Text, int DevIndex)
{
    FEventLinks.Fire(&THARTNetworkEventLinks::GetOnPollingError, static_cast<TObject*>(this), Text, DevIndex);
    CallEvent(OnPollingDeviceError, this, Text, DevIndex);
}

void TBaseHARTNetwork::ReportPollingProgress(int DevIndex, int CmdIndex, int State)
{
    FPolling.FLastPollingState = State;
    FEventLinks.Fire(
        &THARTNetworkEventLinks::GetOnPollingProgress, static_cast<TObject*>(this), DevIndex, CmdIndex, State);
    CallEvent(OnPollingDeviceProgress, this, DevIndex, CmdIndex, State);
}

// ---- Pause and resume ----

// The pause comes at a reply: the markers keep the step whose reply it was, and the resume goes on from
// there as the reply would have.
void TBaseHARTNetwork::PollingPause()
{
    ReportPollingProgress(FPolling.FPollingDeviceIndex, FPolling.FPollingCmdIndex, ppPaused);
    FPolling.FPaused_DevIndex = FPolling.FPollingDeviceIndex;
    FPolling.FPaused_PollingIndex = FPolling.FLastPollingIndex;
    FPolling.FPaused_PollingCmdIndex = FPolling.FPollingCmdIndex;
    FPolling.FPollingPaused = true;
    CallEvent(OnPollingPaused, this, FPolling.FPaused_DevIndex, FPolling.FPaused_PollingCmdIndex);
}

void TBaseHARTNetwork::PollingResume()
{
    if (!FPolling.FPollingPaused) {
        // A pause asked for but not yet reached is withdrawn, so that it cannot hold polling later with
        // nobody left to resume it.
        FPolling.FPollingPauseRequest = false;
        return;
    }
    FPolling.FPollingDeviceIndex = static_cast<uint8_t>(FPolling.FPaused_DevIndex);
    FPolling.FLastPollingIndex = FPolling.FPaused_PollingIndex;
    const int step = FPolling.FPaused_PollingCmdIndex;
    FPolling.FPaused_DevIndex = FPolling.FPaused_PollingIndex = FPolling.FPaused_PollingCmdIndex = -1;
    FPolling.FPollingPaused = false;
    FPolling.FPollingPauseRequest = false;
    const uint32_t run = FRunStamp;
    CallEvent(OnPollingResumed, this, static_cast<int>(FPolling.FPollingDeviceIndex), step);
    if (!FPolling.FPollingInProgress || run != FRunStamp)
        return;
    const THART_Generic* engine = GetDevice(FPolling.FPollingDeviceIndex);
    if (!engine || step < 0 || step >= static_cast<int>(engine->BatchList().size())) {
        ReportPollingProgress(FPolling.FPollingDeviceIndex, step, ppTurnOver);
        PollingDeviceDone();
        return;
    }
    FPolling.FPollingCmdIndex = static_cast<uint8_t>(step);
    PollingNextCommand(!engine->BatchList()[static_cast<size_t>(step)].IsRepeating());
}

// ---- Stop ----

void TBaseHARTNetwork::PollingStop()
{
    if (!FPolling.FPollingInProgress && !FPolling.FPollingPaused)
        return;
    const uint8_t device = FPolling.FPollingDeviceIndex;
    const uint8_t step = FPolling.FPollingCmdIndex;
    // Not running from here on, so that a handler of the reports below cannot stop it a second time.
    FPolling.FPollingInProgress = false;
    FPolling.FPollingPaused = false;
    ReportPollingProgress(device, step, ppTurnOver);
    if (FPollingMaxTimeTimer.IsRunning())
        StopPollingTimeLimit();
    for (const auto& object : FDevices)
        if (THART_Generic* engine = object->DeviceHARTEngine())
            engine->ClearBatchList();
    std::vector<int> polled;
    for (const auto& entry : FPolling.FPollingList)
        polled.push_back(entry->GetDev_Index());
    for (const int polledDevice : polled)
        ReportPollingProgress(polledDevice, -1, ppTurnOver);
    if (!FPolling.FPollingIsNoWindowModeEN)
        FPolling.FPollingList.clear();
    if (FComEngine)
        FComEngine->OnComStateChanged = nullptr;
    InstallSingleBatchHandlers();
    SetTransportRetries(1);
    FPolling.FPollingCancelRequest = false;
    FPolling.FPollingPauseRequest = false;
    FPolling.FPaused_DevIndex = FPolling.FPaused_PollingIndex = FPolling.FPaused_PollingCmdIndex = -1;
    FPolling.FPollingDeviceIndex = 0;
    FPolling.FLastPollingIndex = 0;
    FPolling.FPollingCmdIndex = 0;
    if (FPolling.FPollingStopByPortError)
        AddLog(QStringLiteral("SYS"), QStringLiteral("End polling by Port error."));
    else if (FPolling.FPollingUserMaxTimerModeEnabled && FPolling.FPollingUserMaxTimerElapsed)
        AddLog(QStringLiteral("SYS"), QStringLiteral("End polling by MaxTime timer. (by User max. timer)"));
    else if (FPolling.FPollingGlobalMaxTimerModeEnabled && FPolling.FPollingGlobalMaxTimerMarLejartEgyszer)
        AddLog(QStringLiteral("SYS"), QStringLiteral("End polling by MaxTime timer. (by System max. timer)"));
    else if (FPolling.FPollingStartOneCycleMode)
        AddLog(QStringLiteral("SYS"), QStringLiteral("End polling by One Cycle mode."));
    else
        AddLog(QStringLiteral("SYS"), QStringLiteral("End polling by User."));
    FPolling.FPollingStartOneCycleMode = false;
    FPolling.FPollingStopByPortError = false;
    FEventLinks.Fire(&THARTNetworkEventLinks::GetOnPollingEnd, static_cast<TObject*>(this));
    CallEvent(OnPollingDeviceEnd, this);
    if (FSystemStatus == TSystemStatus::sys_stat_NetworkPolling)
        SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    StopCancelTimeOut();
}

// ---- Time limits ----

void TBaseHARTNetwork::SetDevicePollingUserMaxTimerMode(bool max_timer_mode_active, uint32_t max_timer_value)
{
    if (max_timer_mode_active == FPolling.FPollingUserMaxTimerModeEnabled
        && max_timer_value == FPolling.FPollingUserMaxTimerValue)
        return;
    if (!max_timer_mode_active || max_timer_value == 0) {
        FPolling.FPollingUserMaxTimerModeEnabled = false;
        FPolling.FPollingUserMaxTimerValue = 0;
        FPolling.FAktPollingUserMaxTimerValue = 0;
        // The system limit, when on, goes on counting.
        if (!FPolling.FPollingGlobalMaxTimerModeEnabled)
            FPollingMaxTimeTimer.Stop();
        return;
    }
    if (FPolling.FPollingGlobalMaxTimerModeEnabled)
        max_timer_value = std::min(max_timer_value, FPolling.FPollingGlobalMaxTimerValue);
    FPolling.FPollingUserMaxTimerModeEnabled = true;
    FPolling.FPollingUserMaxTimerValue = max_timer_value;
    // A limit set while polling runs counts from now: with nothing left it would expire at the next tick.
    if (FPollingMaxTimeTimer.IsRunning()) {
        FPolling.FAktPollingUserMaxTimerValue = max_timer_value;
        ReportUserTimeLimit(false);
    } else if (FPolling.FPollingInProgress) {
        StartPollingTimeLimit();
    }
}

void TBaseHARTNetwork::StartPollingTimeLimit()
{
    if (FPollingMaxTimeTimer.IsRunning())
        return;
    const auto startUser = [this] {
        if (FPolling.FPollingUserMaxTimerValue == 0) {
            FPolling.FPollingUserMaxTimerModeEnabled = false;
            return false;
        }
        FPolling.FAktPollingUserMaxTimerValue = FPolling.FPollingUserMaxTimerValue;
        ReportUserTimeLimit(false);
        return true;
    };
    if (FPolling.FPollingGlobalMaxTimerModeEnabled) {
        FPolling.FAktPollingGlobalMaxTimerValue = FPolling.FPollingGlobalMaxTimerValue != 0
            ? FPolling.FPollingGlobalMaxTimerValue
            : DefaultPollingSystemLimitSeconds;
        if (FPolling.FPollingUserMaxTimerModeEnabled)
            startUser();
        ReportSystemTimeLimit(false);
        FPollingMaxTimeTimer.Start();
        return;
    }
    if (FPolling.FPollingUserMaxTimerModeEnabled && startUser())
        FPollingMaxTimeTimer.Start();
}

void TBaseHARTNetwork::StopPollingTimeLimit()
{
    FPollingMaxTimeTimer.Stop();
    if (FPolling.FPollingUserMaxTimerModeEnabled)
        ReportUserTimeLimit(true);
    if (FPolling.FPollingGlobalMaxTimerModeEnabled)
        ReportSystemTimeLimit(true);
}

void TBaseHARTNetwork::PollingTimeLimitTick()
{
    const auto countUser = [this] {
        if (FPolling.FAktPollingUserMaxTimerValue == 0) {
            PollingLimitExpired(true);
            return false;
        }
        --FPolling.FAktPollingUserMaxTimerValue;
        ReportUserTimeLimit(false);
        return true;
    };
    if (FPolling.FPollingGlobalMaxTimerModeEnabled) {
        if (FPolling.FAktPollingGlobalMaxTimerValue > 0) {
            --FPolling.FAktPollingGlobalMaxTimerValue;
            if (FPolling.FPollingUserMaxTimerModeEnabled && !countUser())
                return;
        }
        ReportSystemTimeLimit(false);
        if (FPolling.FAktPollingGlobalMaxTimerValue == 0) {
            FPolling.FPollingGlobalMaxTimerMarLejartEgyszer = true;
            PollingLimitExpired(false);
        }
        return;
    }
    if (FPolling.FPollingUserMaxTimerModeEnabled) {
        countUser();
        return;
    }
    AddLog(QStringLiteral("SYS"),
        QStringLiteral("Polling Abort Event by Timer (Error: Unexpected Exception). Polling stop in progress..."));
    FPollingMaxTimeTimer.Stop();
    DevicesPollingStop();
}

void TBaseHARTNetwork::PollingLimitExpired(bool User)
{
    if (User)
        FPolling.FPollingUserMaxTimerElapsed = true;
    StopPollingTimeLimit();
    AddLog(QStringLiteral("SYS"),
        User ? QStringLiteral("Polling Max Timer is elapsed (User max. timer). Polling stop in progress...")
             : QStringLiteral("Polling Max Timer is elapsed (System max. timer). Polling stop in progress..."));
    DevicesPollingStop();
}

void TBaseHARTNetwork::ReportUserTimeLimit(bool Elapsed)
{
    FEventLinks.Fire(&THARTNetworkEventLinks::GetOnPollingMaxTimerProgress, static_cast<TObject*>(this),
        FPolling.FAktPollingUserMaxTimerValue, Elapsed);
    CallEvent(OnPollingMaxTimerProgress, this, FPolling.FAktPollingUserMaxTimerValue, Elapsed);
}

void TBaseHARTNetwork::ReportSystemTimeLimit(bool Elapsed)
{
    CallEvent(OnPollingGlobalMaxTimerProgress, this, FPolling.FAktPollingGlobalMaxTimerValue, Elapsed);
}
