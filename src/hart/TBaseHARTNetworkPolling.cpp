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

namespace {

// Progress states of OnPollingDeviceProgress.
enum TPollingProgress : int {
    ppTurnOver = 0,
    ppQuery = 1,
    ppReceiving = 2,
    ppAnswered = 3,
    ppSilent = 5,
    ppRefused = 6,
    ppPaused = 7,
    ppPortError = 8,
    ppAllAnswered = 12,
    ppPartlyAnswered = 13,
};

} // namespace

// ---- Entry points ----

bool TBaseHARTNetwork::DevicesPollingOn_ATMeasWindowMode()
{
    if (!FPollingGlobalMaxTimerModeEnabled || FPollingGlobalMaxTimerMarLejartEgyszer) {
        AddLog(QStringLiteral("SYS"),
            QStringLiteral("The Polling Max Timer has expired! Query the device can not be started again..."));
        return false;
    }
    FPollingIsNoWindowModeEN = false;
    return PollingStart();
}

bool TBaseHARTNetwork::DevicePollingOn_ATNoWindowModeEnabled()
{
    if (!FPollingGlobalMaxTimerModeEnabled || FPollingGlobalMaxTimerMarLejartEgyszer) {
        AddLog(QStringLiteral("SYS"),
            QStringLiteral("The Polling Max Timer has expired! Query the device can not be started again..."));
        return false;
    }
    FPollingIsNoWindowModeEN = true;
    return PollingStart();
}

bool TBaseHARTNetwork::DevicePollingOn_ONECycle()
{
    FPollingStartOneCycleMode = true;
    const bool started = PollingStart();
    // A start that failed must not leave the next polling in one-cycle mode.
    if (!started)
        FPollingStartOneCycleMode = false;
    return started;
}

void TBaseHARTNetwork::DevicesPollingStop()
{
    const bool anyLimit = FPollingUserMaxTimerModeEnabled || FPollingGlobalMaxTimerModeEnabled;
    if (anyLimit && FPollingMaxTimeTimer.IsRunning())
        StopPollingTimeLimit();
    if (!FPollingInProgress)
        return;
    // Paused, no reply is awaited that could honour a request: the stop comes at once.
    if (FPollingTimerImmediatelyStop || FPollingPaused)
        PollingStop();
    else
        FPollingCancelRequest = true;
}

void TBaseHARTNetwork::DevicesPollingStopImmediately()
{
    FPollingTimerImmediatelyStop = true;
    DevicesPollingStop();
    FPollingTimerImmediatelyStop = false;
}

void TBaseHARTNetwork::RequestPollingStop()
{
    DevicesPollingStop();
}

void TBaseHARTNetwork::RequestPollingPause()
{
    if (FPollingInProgress && !FPollingPaused)
        FPollingPauseRequest = true;
}

// ---- The polling list kept by the caller ----

bool TBaseHARTNetwork::AddItemToPollingList(int dev_index_id)
{
    if (!FPollingIsNoWindowModeEN || !GetDevice_(dev_index_id))
        return false;
    return UpdatePollingList(static_cast<uint8_t>(dev_index_id), true, TPollingItemType::pit_No_Visual_Item);
}

bool TBaseHARTNetwork::DelItemFromPollingList(int dev_index_id)
{
    if (!FPollingIsNoWindowModeEN || PollingListIndexOf(dev_index_id) < 0)
        return false;
    return UpdatePollingList(static_cast<uint8_t>(dev_index_id), false, TPollingItemType::pit_No_Visual_Item);
}

bool TBaseHARTNetwork::ClearAllItemFromPollingList()
{
    if (!FPollingIsNoWindowModeEN)
        return false;
    // The entry being polled must not vanish under a running cycle.
    PollingStop();
    FPollingList.clear();
    return true;
}

int TBaseHARTNetwork::GetPollingProgressState() const
{
    return FPollingInProgress ? FLastPollingState : -1;
}

int TBaseHARTNetwork::LastPollingDeviceIndex() const
{
    return FPollingInProgress ? -1 : FPollingDeviceIndex;
}

QString TBaseHARTNetwork::SecondsToTimeStr(uint32_t seconds)
{
    const int64_t s = seconds;
    return Format(QStringLiteral("%d:%0.2d:%0.2d"), { s / 3600, s / 60 % 60, s % 60 });
}

// ---- The list while polling runs ----

TPollingListItem* TBaseHARTNetwork::CurrentPollingEntry() const
{
    return PollingListItem(FLastPollingIndex);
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
        if (Index == FLastPollingIndex && FPollingPaused) {
            const int next = NextPollingEntry(Index);
            nextFound = next >= 0;
            if (nextFound) {
                FPollingDeviceIndex = PollingListItem(next)->GetDev_Index();
                FPollingCmdIndex = 0;
                FPaused_DevIndex = FPollingDeviceIndex;
                FPaused_PollingIndex = next;
                FPaused_PollingCmdIndex = 0;
            }
        } else if (Index == FLastPollingIndex) {
            nextFound = std::any_of(
                FPollingList.begin(), FPollingList.end(), [](const auto& e) { return !e->GetItem_Del(); });
        }
    }
    if (FPollingCancelRequest || !nextFound
        || (MeasWindowNumbers() == 0 && TrendWindowNumbers() == 0 && !FPollingIsNoWindowModeEN))
        PollingStop();
    return true;
}

void TBaseHARTNetwork::PurgePollingList()
{
    for (auto it = FPollingList.begin(); it != FPollingList.end();) {
        TPollingListItem* entry = it->get();
        if (entry->GetItem_Del() && entry->GetItemType() == TPollingItemType::pit_MeasTrendWinItem)
            entry->SetItem_Del(false);
        if (entry->GetItem_Del())
            it = FPollingList.erase(it);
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
            FLastPollingIndex = i;
    return FLastPollingIndex;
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
    if (FPollingInProgress)
        return true;
    FPollingCancelRequest = false;
    FPollingPauseRequest = false;
    FPollingPaused = false;
    FPaused_DevIndex = FPaused_PollingIndex = FPaused_PollingCmdIndex = -1;
    if (MeasWindowNumbers() == 0 && TrendWindowNumbers() == 0 && !FPollingIsNoWindowModeEN)
        return false;
    SuspendRecording(true);
    if (!FPollingIsNoWindowModeEN) {
        FPollingList.clear();
        for (int i = 0; i < DeviceCount(); ++i) {
            const THARTDeviceObject* device = GetDevice_(i);
            if (device->DeviceMeasWin())
                UpdatePollingList(static_cast<uint8_t>(i), true, TPollingItemType::pit_MeasWinItem);
            if (device->DeviceTrendWin() && device->IsTrendWinVisible())
                UpdatePollingList(static_cast<uint8_t>(i), true, TPollingItemType::pit_TrendWinItem);
        }
    }
    // Entries withdrawn during an earlier run (or of devices no longer listed) do not start a new one.
    for (auto& entry : FPollingList)
        if (!GetDevice(entry->GetDev_Index()))
            entry->SetItem_Del(true);
    PurgePollingList();
    for (auto& entry : FPollingList) {
        THART_Generic* engine = GetDevice(entry->GetDev_Index());
        engine->PrepareMeasBatch();
        entry->SetDev_CMD_dbNUM(static_cast<uint8_t>(engine->BatchList().size()));
    }
    if (FPollingList.empty())
        return false;

    ++FRunStamp;
    FRemoteCancelReplyPending = false;
    InstallPollingHandlers();
    SetTransportRetries(FPollingErrorDevThreshold);
    FPollingUserMaxTimerElapsed = false;
    if (FPollingUserMaxTimerModeEnabled)
        AddLog(QStringLiteral("SYS"),
            Format(QStringLiteral("Start polling... (User Max timer is active! Remaining time: %s)"),
                { SecondsToTimeStr(FPollingUserMaxTimerValue) }));
    else if (FPollingGlobalMaxTimerModeEnabled)
        AddLog(QStringLiteral("SYS"),
            Format(QStringLiteral("Start polling... (Max timer is active! Remaining time: %s)"),
                { SecondsToTimeStr(FPollingGlobalMaxTimerValue) }));
    else
        AddLog(QStringLiteral("SYS"), QStringLiteral("Start polling..."));

    FLastPollingIndex = 0;
    FPollingDeviceIndex = FPollingList.front()->GetDev_Index();
    FPollingCmdIndex = 0;
    FPollingInProgress = true;
    const uint32_t run = FRunStamp;
    FEventLinks.Fire(&THARTNetworkEventLinks::GetOnPollingStart, static_cast<TObject*>(this), PollingListCount());
    CallEvent(OnPollingDevicesStart, this, PollingListCount());
    if (run != FRunStamp || !FPollingInProgress)
        return FPollingInProgress;
    SetSystemStatus(TSystemStatus::sys_stat_NetworkPolling);
    // The limits count before the first request goes out: a request that cannot be written stops polling
    // at once, and the limit must not start after that.
    StartPollingTimeLimit();
    ReportPollingProgress(FPollingDeviceIndex, FPollingCmdIndex, ppQuery);
    if (FPollingInProgress && run == FRunStamp)
        PollingEvaluateFrom(0);
    return FPollingInProgress;
}

// ---- The walk over a device's measurement batch ----

// After a reply: with move the walk goes on from the next step; without, it stays on the current step,
// a repeating one, whose index function tells whether another item follows.
void TBaseHARTNetwork::PollingNextCommand(bool move)
{
    TPollingListItem* entry = CurrentPollingEntry();
    if (!entry || !GetDevice(FPollingDeviceIndex)) {
        PollingStop();
        return;
    }
    // The entry was withdrawn while its request was out: its turn is over.
    if (entry->GetItem_Del()) {
        PollingDeviceDone();
        return;
    }
    uint8_t cursor = FPollingCmdIndex;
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
    const uint8_t previous = FPollingDeviceIndex;
    FLastPollingIndex = Index;
    FPollingDeviceIndex = entry->GetDev_Index();
    FPollingCmdIndex = 0;
    const uint32_t run = FRunStamp;
    if (FPollingDeviceIndex != previous)
        ReportPollingProgress(previous, FPollingCmdIndex, ppTurnOver);
    if (FPollingInProgress && run == FRunStamp)
        PollingEvaluateFrom(0);
    return true;
}

void TBaseHARTNetwork::PollingDeviceDone()
{
    FPollingCmdIndex = 0;
    const uint32_t run = FRunStamp;
    if (TPollingListItem* entry = CurrentPollingEntry()) {
        if (entry->IsAllParancsAnswered()) {
            ReportPollingProgress(FPollingDeviceIndex, FPollingCmdIndex, ppAllAnswered);
        } else if (entry->IsAnyParancsAnswered() && FLastPollingState != ppSilent) {
            if (THART_Generic* engine = GetDevice(FPollingDeviceIndex))
                engine->MeasBlock()->SetValidState(false);
            ReportPollingProgress(FPollingDeviceIndex, FPollingCmdIndex, ppPartlyAnswered);
        }
    }
    if (!FPollingInProgress || run != FRunStamp || FPollingPaused)
        return;
    if (FPollingStartOneCycleMode && FLastPollingIndex >= PollingListCount() - 1) {
        PollingStop();
        return;
    }
    const int next = NextPollingEntry(FLastPollingIndex);
    if (next < 0 || !PollingBeginEntry(next))
        PollingStop();
}

// ---- Replies and failures ----

void TBaseHARTNetwork::PollingReceived(const QByteArray& Buffer)
{
    THART_Generic* engine = GetDevice(FPollingDeviceIndex);
    if (!FPollingInProgress || FPollingPaused || !engine)
        return;
    const TComError r = engine->Process(Buffer);
    LogAnswer(engine, r);
    TPollingListItem* entry = CurrentPollingEntry();
    const uint8_t device = FPollingDeviceIndex;
    const uint8_t cmd = static_cast<uint8_t>(engine->CmdTransmitted());
    const TSystemStatus state = FSystemStatus;
    const uint32_t run = FRunStamp;
    const auto stillRunning = [&] { return FPollingInProgress && !FPollingPaused && run == FRunStamp; };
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
        ReportPollingProgress(device, FPollingCmdIndex, ppRefused);
        CallEvent(OnDeviceFrameError, this, engine, state);
        if (!stillRunning())
            return;
        const QString text = QStringLiteral("Error: \r\nHART: ") + engine->HARTErrorStr() + QStringLiteral("\r\n ")
            + engine->GetLastFrameErrorStr();
        const THART_FRAMERROR ferr = engine->GetLastFrameError();
        // Error codes in the response, length errors and replies too short for their command are answers
        // of a device that is there: they are reported as refused, not counted as failures.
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
        ReportPollingProgress(device, FPollingCmdIndex, ppAnswered);
        if (THARTDeviceObject* object = GetDevice_(device))
            object->UpdateDevMeasWinFields();
        CallEvent(OnDeviceChanged, this, engine, state);
    }
    if (!stillRunning())
        return;
    if (FPollingPauseRequest) {
        PollingPause();
    } else if (FPollingCancelRequest) {
        PollingStop();
    } else {
        const bool repeating
            = FPollingCmdIndex < engine->BatchList().size() && engine->BatchList()[FPollingCmdIndex].IsRepeating();
        PollingNextCommand(!repeating);
    }
}

void TBaseHARTNetwork::PollingError(const QString& Text, TComErrorKind Kind)
{
    THART_Generic* engine = GetDevice(FPollingDeviceIndex);
    if (!FPollingInProgress || FPollingPaused || !engine)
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
    ReportPollingProgress(FPollingDeviceIndex, FPollingCmdIndex, silent ? ppSilent : ppPortError);
    if (FPollingInProgress && run == FRunStamp)
        CountPollingError(CurrentPollingEntry(), Text);
    if (!FPollingInProgress || FPollingPaused || run != FRunStamp)
        return;
    if (FPollingCancelRequest)
        PollingStop();
    else if (silent)
        PollingDeviceDone();
    else
        PollingNextCommand(true);
}

void TBaseHARTNetwork::PollingSendError(const QString& Text)
{
    if (!FPollingInProgress)
        return;
    const uint8_t device = FPollingDeviceIndex;
    const uint8_t step = FPollingCmdIndex;
    PollingStop();
    ReportPollingProgress(device, step, ppPortError);
    RaisePollingError(Text, device);
}

void TBaseHARTNetwork::PollingPortFailure(const QString& Text)
{
    FPollingStopByPortError = true;
    PollingSendError(Text);
    PollingStop();
    FPollingStopByPortError = false;
}

void TBaseHARTNetwork::PollingComStateChanged(TComState State)
{
    if (!FPollingInProgress || FPollingPaused)
        return;
    switch (State) {
    case TComState::cst_WAIT:
        ReportPollingProgress(FPollingDeviceIndex, FPollingCmdIndex, ppQuery);
        break;
    case TComState::cst_RX:
        ReportPollingProgress(FPollingDeviceIndex, FPollingCmdIndex, ppReceiving);
        break;
    case TComState::cst_TIMEDOUT:
        ReportPollingProgress(FPollingDeviceIndex, FPollingCmdIndex, ppSilent);
        break;
    default:
        break;
    }
}

// The fifth consecutive failure of an entry (its counter above the threshold of 3) and every further one
// raise the polling error; below that they are only counted.
void TBaseHARTNetwork::CountPollingError(TPollingListItem* Entry, const QString& Text)
{
    if (Entry && FPollingErrorNumThreshold != 0 && Entry->GetError_DBNum() <= FPollingErrorNumThreshold)
        Entry->IncErrorDB();
    else
        RaisePollingError(Text, FPollingDeviceIndex);
}

void TBaseHARTNetwork::RaisePollingError(const QString& Text, int DevIndex)
{
    FEventLinks.Fire(&THARTNetworkEventLinks::GetOnPollingError, static_cast<TObject*>(this), Text, DevIndex);
    CallEvent(OnPollingDeviceError, this, Text, DevIndex);
}

void TBaseHARTNetwork::ReportPollingProgress(int DevIndex, int CmdIndex, int State)
{
    FLastPollingState = State;
    FEventLinks.Fire(
        &THARTNetworkEventLinks::GetOnPollingProgress, static_cast<TObject*>(this), DevIndex, CmdIndex, State);
    CallEvent(OnPollingDeviceProgress, this, DevIndex, CmdIndex, State);
}

// ---- Pause and resume ----

// The pause comes at a reply: the markers keep the step whose reply it was, and the resume goes on from
// there as the reply would have.
void TBaseHARTNetwork::PollingPause()
{
    ReportPollingProgress(FPollingDeviceIndex, FPollingCmdIndex, ppPaused);
    FPaused_DevIndex = FPollingDeviceIndex;
    FPaused_PollingIndex = FLastPollingIndex;
    FPaused_PollingCmdIndex = FPollingCmdIndex;
    FPollingPaused = true;
    CallEvent(OnPollingPaused, this, FPaused_DevIndex, FPaused_PollingCmdIndex);
}

void TBaseHARTNetwork::PollingResume()
{
    if (!FPollingPaused) {
        // A pause asked for but not yet reached is withdrawn, so that it cannot hold polling later with
        // nobody left to resume it.
        FPollingPauseRequest = false;
        return;
    }
    FPollingDeviceIndex = static_cast<uint8_t>(FPaused_DevIndex);
    FLastPollingIndex = FPaused_PollingIndex;
    const int step = FPaused_PollingCmdIndex;
    FPaused_DevIndex = FPaused_PollingIndex = FPaused_PollingCmdIndex = -1;
    FPollingPaused = false;
    FPollingPauseRequest = false;
    const uint32_t run = FRunStamp;
    CallEvent(OnPollingResumed, this, static_cast<int>(FPollingDeviceIndex), step);
    if (!FPollingInProgress || run != FRunStamp)
        return;
    const THART_Generic* engine = GetDevice(FPollingDeviceIndex);
    if (!engine || step < 0 || step >= static_cast<int>(engine->BatchList().size())) {
        ReportPollingProgress(FPollingDeviceIndex, step, ppTurnOver);
        PollingDeviceDone();
        return;
    }
    FPollingCmdIndex = static_cast<uint8_t>(step);
    PollingNextCommand(!engine->BatchList()[static_cast<size_t>(step)].IsRepeating());
}

// ---- Stop ----

void TBaseHARTNetwork::PollingStop()
{
    if (!FPollingInProgress && !FPollingPaused)
        return;
    const uint8_t device = FPollingDeviceIndex;
    const uint8_t step = FPollingCmdIndex;
    // Not running from here on, so that a handler of the reports below cannot stop it a second time.
    FPollingInProgress = false;
    FPollingPaused = false;
    ReportPollingProgress(device, step, ppTurnOver);
    if (FPollingMaxTimeTimer.IsRunning())
        StopPollingTimeLimit();
    for (const auto& object : FDevices)
        if (THART_Generic* engine = object->DeviceHARTEngine())
            engine->ClearBatchList();
    std::vector<int> polled;
    for (const auto& entry : FPollingList)
        polled.push_back(entry->GetDev_Index());
    for (const int polledDevice : polled)
        ReportPollingProgress(polledDevice, -1, ppTurnOver);
    if (!FPollingIsNoWindowModeEN)
        FPollingList.clear();
    if (FComEngine)
        FComEngine->OnComStateChanged = nullptr;
    InstallSingleBatchHandlers();
    SetTransportRetries(1);
    FPollingCancelRequest = false;
    FPollingPauseRequest = false;
    FPaused_DevIndex = FPaused_PollingIndex = FPaused_PollingCmdIndex = -1;
    FPollingDeviceIndex = 0;
    FLastPollingIndex = 0;
    FPollingCmdIndex = 0;
    if (FPollingStopByPortError)
        AddLog(QStringLiteral("SYS"), QStringLiteral("End polling by Port error."));
    else if (FPollingUserMaxTimerModeEnabled && FPollingUserMaxTimerElapsed)
        AddLog(QStringLiteral("SYS"), QStringLiteral("End polling by MaxTime timer. (by User max. timer)"));
    else if (FPollingGlobalMaxTimerModeEnabled && FPollingGlobalMaxTimerMarLejartEgyszer)
        AddLog(QStringLiteral("SYS"), QStringLiteral("End polling by MaxTime timer. (by System max. timer)"));
    else if (FPollingStartOneCycleMode)
        AddLog(QStringLiteral("SYS"), QStringLiteral("End polling by One Cycle mode."));
    else
        AddLog(QStringLiteral("SYS"), QStringLiteral("End polling by User."));
    FPollingStartOneCycleMode = false;
    FPollingStopByPortError = false;
    FEventLinks.Fire(&THARTNetworkEventLinks::GetOnPollingEnd, static_cast<TObject*>(this));
    CallEvent(OnPollingDeviceEnd, this);
    if (FSystemStatus == TSystemStatus::sys_stat_NetworkPolling)
        SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    StopCancelTimeOut();
}

// ---- Time limits ----

void TBaseHARTNetwork::SetDevicePollingUserMaxTimerMode(bool max_timer_mode_active, uint32_t max_timer_value)
{
    if (max_timer_mode_active == FPollingUserMaxTimerModeEnabled && max_timer_value == FPollingUserMaxTimerValue)
        return;
    if (!max_timer_mode_active || max_timer_value == 0) {
        FPollingUserMaxTimerModeEnabled = false;
        FPollingUserMaxTimerValue = 0;
        FAktPollingUserMaxTimerValue = 0;
        // The system limit, when on, goes on counting.
        if (!FPollingGlobalMaxTimerModeEnabled)
            FPollingMaxTimeTimer.Stop();
        return;
    }
    if (FPollingGlobalMaxTimerModeEnabled)
        max_timer_value = std::min(max_timer_value, FPollingGlobalMaxTimerValue);
    FPollingUserMaxTimerModeEnabled = true;
    FPollingUserMaxTimerValue = max_timer_value;
    // A limit set while polling runs counts from now: with nothing left it would expire at the next tick.
    if (FPollingMaxTimeTimer.IsRunning()) {
        FAktPollingUserMaxTimerValue = max_timer_value;
        ReportUserTimeLimit(false);
    } else if (FPollingInProgress) {
        StartPollingTimeLimit();
    }
}

void TBaseHARTNetwork::StartPollingTimeLimit()
{
    if (FPollingMaxTimeTimer.IsRunning())
        return;
    const auto startUser = [this] {
        if (FPollingUserMaxTimerValue == 0) {
            FPollingUserMaxTimerModeEnabled = false;
            return false;
        }
        FAktPollingUserMaxTimerValue = FPollingUserMaxTimerValue;
        ReportUserTimeLimit(false);
        return true;
    };
    if (FPollingGlobalMaxTimerModeEnabled) {
        FAktPollingGlobalMaxTimerValue
            = FPollingGlobalMaxTimerValue != 0 ? FPollingGlobalMaxTimerValue : DefaultPollingSystemLimitSeconds;
        if (FPollingUserMaxTimerModeEnabled)
            startUser();
        ReportSystemTimeLimit(false);
        FPollingMaxTimeTimer.Start();
        return;
    }
    if (FPollingUserMaxTimerModeEnabled && startUser())
        FPollingMaxTimeTimer.Start();
}

void TBaseHARTNetwork::StopPollingTimeLimit()
{
    FPollingMaxTimeTimer.Stop();
    if (FPollingUserMaxTimerModeEnabled)
        ReportUserTimeLimit(true);
    if (FPollingGlobalMaxTimerModeEnabled)
        ReportSystemTimeLimit(true);
}

void TBaseHARTNetwork::PollingTimeLimitTick()
{
    const auto countUser = [this] {
        if (FAktPollingUserMaxTimerValue == 0) {
            PollingLimitExpired(true);
            return false;
        }
        --FAktPollingUserMaxTimerValue;
        ReportUserTimeLimit(false);
        return true;
    };
    if (FPollingGlobalMaxTimerModeEnabled) {
        if (FAktPollingGlobalMaxTimerValue > 0) {
            --FAktPollingGlobalMaxTimerValue;
            if (FPollingUserMaxTimerModeEnabled && !countUser())
                return;
        }
        ReportSystemTimeLimit(false);
        if (FAktPollingGlobalMaxTimerValue == 0) {
            FPollingGlobalMaxTimerMarLejartEgyszer = true;
            PollingLimitExpired(false);
        }
        return;
    }
    if (FPollingUserMaxTimerModeEnabled) {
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
        FPollingUserMaxTimerElapsed = true;
    StopPollingTimeLimit();
    AddLog(QStringLiteral("SYS"),
        User ? QStringLiteral("Polling Max Timer is elapsed (User max. timer). Polling stop in progress...")
             : QStringLiteral("Polling Max Timer is elapsed (System max. timer). Polling stop in progress..."));
    DevicesPollingStop();
}

void TBaseHARTNetwork::ReportUserTimeLimit(bool Elapsed)
{
    FEventLinks.Fire(&THARTNetworkEventLinks::GetOnPollingMaxTimerProgress, static_cast<TObject*>(this),
        FAktPollingUserMaxTimerValue, Elapsed);
    CallEvent(OnPollingMaxTimerProgress, this, FAktPollingUserMaxTimerValue, Elapsed);
}

void TBaseHARTNetwork::ReportSystemTimeLimit(bool Elapsed)
{
    CallEvent(OnPollingGlobalMaxTimerProgress, this, FAktPollingGlobalMaxTimerValue, Elapsed);
}
