// Multi-device batches: the identification of all devices (GetTagsMessage) and a caller's batches on the
// selected devices (StartMultiBatchCommandList), one request at a time with one progress, cancel, error
// and end protocol for the whole run; and the background command, a plain send under its own state.
//
// Windows do not answer the step events of these batches: after a reply the walk goes on by itself, and
// only an error asks the window (OnDevicesBatchCMDError). An answer that would leave the run with no
// request outstanding ends it with error, so that it never waits for a cancel and its time-out.

#include "hart/TBaseHARTNetwork.h"
#include "platform/SysUtils.h"
#include "transport/TComEngine.h"

namespace {

const QString LineBreak = QStringLiteral("\r\n");

QString DeviceNumberText(const char* Pattern, int Device)
{
    return Format(QString::fromLatin1(Pattern), { Device });
}

} // namespace

// ---- Who takes part ----

bool TBaseHARTNetwork::TakesPartInMultiBatch(int index) const
{
    const THART_Generic* engine = GetDevice(index);
    return engine && (engine->DeviceIdentData()->GetDevID() != 0 || engine->GetDevIDIsPossibleZeroModeOn());
}

int TBaseHARTNetwork::GetNextMultiBatchDevIndex(int last_dev_index) const
{
    for (int i = last_dev_index < 0 ? 0 : last_dev_index + 1; i < DeviceCount(); ++i)
        if (TakesPartInMultiBatch(i))
            return i;
    return -1;
}

int TBaseHARTNetwork::NextSelectedBatchDevice(int last_dev_index) const
{
    for (int i = last_dev_index < 0 ? 0 : last_dev_index + 1; i < DeviceCount(); ++i)
        if (TakesPartInMultiBatch(i) && GetDevice_(i)->GetSelected() && !GetDevice(i)->IsBatchListEmpty())
            return i;
    return -1;
}

// ---- Shared ----

void TBaseHARTNetwork::PrepareMultiBatchRun()
{
    TakeLine();
    SetTransportRetries(1);
}

void TBaseHARTNetwork::RaiseMultiProgress(bool QueryState, int Expected, uint8_t Cmd)
{
    const int device = MultiRunDevice();
    const uint8_t step = FMultiBatch.FBatchIsIdentification ? batchcmdindex : FMultiBatch.FMultiBatchLastCmdIndex;
    const THART_Generic* engine = GetDevice(device);
    CallEvent(OnDevicesBatchCMDProgress, this, QueryState, device, Expected, step, FAktCmdBatchIndexNum, Cmd,
        engine ? engine->HARTErrorStr() : QString());
}

void TBaseHARTNetwork::CancelMultiBatchProgress()
{
    if (!FMultiBatch.FBatchInProgress)
        return;
    const int device = MultiRunDevice();
    const THART_Generic* engine = GetDevice(device);
    if (engine && engine->DisableAbortBatchListProcess())
        return;
    FMultiBatch.FBatchStopRequest = true;
    StartCancelTimeOut(FTimeOutTimer_TimeOutValue);
}

void TBaseHARTNetwork::EndMultiBatchByTimeOut()
{
    EndMultiRun(false);
}

// The identification and a caller's batch differ only in their current device and in how they go on to
// the next device and end; the error protocol below is the same for both.
int TBaseHARTNetwork::MultiRunDevice() const
{
    return FMultiBatch.FBatchIsIdentification ? detectindex : FMultiBatch.FMultiBatchLastDeviceIndex;
}

void TBaseHARTNetwork::EndMultiRun(bool Error)
{
    if (FMultiBatch.FBatchIsIdentification)
        IdentificationEnd(Error);
    else
        MultiBatchEnd(Error);
}

void TBaseHARTNetwork::MultiRunNextDevice()
{
    if (FMultiBatch.FBatchIsIdentification)
        IdentificationNextDevice();
    else
        MultiBatchNextDevice();
}

// An error that is not a missing answer ends the run; the log names the device that was current then.
void TBaseHARTNetwork::FailMultiRun(const QString& Text)
{
    const int device = MultiRunDevice();
    AskMultiRunError(QStringLiteral("Error: ") + Text, TRetryErrorMode::rt_errMode_immediately_end_process);
    AddLog(QStringLiteral("ERR"),
        QStringLiteral("Error: ") + Text + DeviceNumberText("(%d device), process end!", device));
}

void TBaseHARTNetwork::MultiRunSendError(const QString& Text)
{
    if (!FMultiBatch.FBatchInProgress)
        return;
    AskMultiRunError(
        QStringLiteral("Fatal error! Error: ") + Text, TRetryErrorMode::rt_errMode_immediately_end_process);
    AddLog(QStringLiteral("ERR"), QStringLiteral("Fatal error! Error: ") + Text);
}

// The transport gave up on a request. Silence asks the window (a caller's batch first sends the request
// again up to the resend limit; the identification asks at once); a stop request ends the run instead.
void TBaseHARTNetwork::MultiRunError(const QString& Text, TComErrorKind Kind)
{
    if (!FMultiBatch.FBatchInProgress)
        return;
    const int device = MultiRunDevice();
    if (Kind != TComErrorKind::NoAnswer) {
        FailMultiRun(Text);
        return;
    }
    if (FMultiBatch.FBatchStopRequest)
        MultiRunCancelEnd();
    else if (!FMultiBatch.FBatchIsIdentification && TransportReSendNum() < FMaxReSendRetryNum)
        TransportReSendLastFrame();
    else
        AskMultiRunError(QStringLiteral("Error: ") + Text + LineBreak + DeviceNumberText("Device: %d", device),
            TRetryErrorMode::rt_errMode_Retry);
}

// A reply of the run in progress: processed, logged and told to the windows. A checksum error, a wrong byte
// count and (ResendBusy) a busy device are resent without asking until the resend limit, then asked about under
// ErrorTitle; a stop request ends the run instead of the resend. False when the reply was dealt with here or the run
// ended meanwhile; else Result holds the outcome.
bool TBaseHARTNetwork::TakeMultiRunAnswer(
    THART_Generic* Engine, const QByteArray& Buffer, bool ResendBusy, const QString& ErrorTitle, TComError& Result)
{
    const TComError r = Engine->Process(Buffer);
    Result = r;
    AnswerTaken(Engine, r);
    const uint32_t run = FRunStamp;
    if (r == TComError::cerr_OK) {
        CallEvent(OnDeviceChanged, this, Engine, FSystemStatus);
    } else {
        CallEvent(OnDeviceFrameError, this, Engine, FSystemStatus);
        if (run != FRunStamp || !FMultiBatch.FBatchInProgress)
            return false;
        if (r == TComError::cerr_FRAMEERROR && ReplyResentWithoutAsking(Engine, ResendBusy)) {
            if (TransportReSendNum() >= FMaxReSendRetryNum)
                AskMultiRunError(ErrorTitle + LineBreak + HARTErrorText(Engine), TRetryErrorMode::rt_errMode_End);
            else if (FMultiBatch.FBatchStopRequest)
                MultiRunCancelEnd();
            else
                TransportReSendLastFrame();
            return false;
        }
    }
    return run == FRunStamp && FMultiBatch.FBatchInProgress;
}

void TBaseHARTNetwork::MultiRunCancelEnd()
{
    if (FMultiBatch.FBatchIsIdentification)
        IdentificationCancelEnd();
    else
        MultiBatchCancelEnd();
}

// Mode rt_errMode_immediately_end_process only reports: the run ends whatever the answer.
void TBaseHARTNetwork::AskMultiRunError(const QString& Text, TRetryErrorMode Mode)
{
    if (!OnDevicesBatchCMDError) {
        EndMultiRun(true);
        return;
    }
    TRetryErrorMode answer = Mode;
    const int device = MultiRunDevice();
    const uint32_t run = FRunStamp;
    OnDevicesBatchCMDError(this, Text, static_cast<uint8_t>(device), answer);
    if (run != FRunStamp || !FMultiBatch.FBatchInProgress)
        return;
    if (Mode == TRetryErrorMode::rt_errMode_immediately_end_process) {
        EndMultiRun(true);
        return;
    }
    switch (answer) {
    case TRetryErrorMode::rt_errMode_Retry:
        AddLog(QStringLiteral("ERR"),
            QStringLiteral("Error: ") + Text + DeviceNumberText("(%d device), retry...", device));
        TransportReSendLastFrame();
        break;
    case TRetryErrorMode::rt_errMode_Next:
        AddLog(QStringLiteral("ERR"),
            QStringLiteral("Error: ") + Text + DeviceNumberText("(%d device), go to next...", device));
        MultiRunNextDevice();
        break;
    default:
        EndMultiRun(true);
        break;
    }
}

// ---- Identification of all devices ----

void TBaseHARTNetwork::GetTagsMessage()
{
    StopAutoRepeat();
    StopRecording();
    if (FDevices.empty())
        return;
    PrepareMultiBatchRun();
    InstallHandlers([this](const QByteArray& Buffer) { IdentificationReceived(Buffer); },
        [this](const QString& Text, TComErrorKind Kind) { MultiRunError(Text, Kind); },
        [this](const QString& Text) { MultiRunSendError(Text); });
    FMultiBatch.FBatchIsIdentification = true;
    int n = 0;
    for (int i = 0; i < DeviceCount(); ++i) {
        if (!TakesPartInMultiBatch(i))
            continue;
        GetDevice(i)->PrepareIdentBatch();
        ++n;
    }
    if (n == 0) {
        IdentificationEnd(true);
        return;
    }
    detectindex = static_cast<uint8_t>(GetNextMultiBatchDevIndex(-1));
    batchcmdindex = 0;
    FAktCmdBatchIndexNum = 0;
    FMultiBatch.FBatchStopRequest = false;
    FMultiBatch.FBatchInProgress = true;
    SetSystemStatus(TSystemStatus::sys_stat_GETDevINFO);
    const uint32_t run = FRunStamp;
    CallEvent(OnDevicesBatchCMDStart, this, detectindex, 2 * n);
    if (run == FRunStamp && FMultiBatch.FBatchInProgress)
        IdentificationWalk(2 * n, false);
}

// Walks on from the step under the cursor (or, after a reply, from the answered step); Expected is the
// count the progress notice of the next request carries.
void TBaseHARTNetwork::IdentificationWalk(int Expected, bool Answered)
{
    FMultiBatch.FIdentificationExpected = Expected;
    TBatchWalkPolicy walk = IdentificationWalkPolicy();
    if (Answered)
        TBatchWalker(walk).Advance();
    else
        TBatchWalker(walk).Evaluate();
}

// Step 0 of the next device that takes part; false when none follows (the identification has ended).
bool TBaseHARTNetwork::IdentificationToNextDevice()
{
    batchcmdindex = 0;
    const int next = GetNextMultiBatchDevIndex(detectindex);
    if (next < 0) {
        IdentificationEnd(false);
        return false;
    }
    detectindex = static_cast<uint8_t>(next);
    ++FAktCmdBatchIndexNum;
    return true;
}

void TBaseHARTNetwork::IdentificationReceived(const QByteArray& Buffer)
{
    THART_Generic* engine = GetDevice(detectindex);
    if (!FMultiBatch.FBatchInProgress || !engine)
        return;
    TComError r = TComError::cerr_OK;
    if (!TakeMultiRunAnswer(engine, Buffer, true, QStringLiteral("Error!"), r))
        return;
    const uint32_t run = FRunStamp;
    const int expected = 2 * DeviceCount();
    if (FMultiBatch.FBatchStopRequest) {
        StopCancelTimeOut();
        CallEvent(OnDevicesBatchCMDCancel, this, detectindex, expected, batchcmdindex, FMultiBatch.FBatchStopRequest);
        if (FMultiBatch.FBatchStopRequest) {
            IdentificationCancelEnd();
            return;
        }
    }
    RaiseMultiProgress(false, expected, static_cast<uint8_t>(engine->CmdReceived()));
    if (run != FRunStamp || !FMultiBatch.FBatchInProgress)
        return;
    IdentificationWalk(expected, true);
}

void TBaseHARTNetwork::IdentificationNextDevice()
{
    if (IdentificationToNextDevice())
        IdentificationWalk(0, false);
}

void TBaseHARTNetwork::IdentificationEnd(bool Error)
{
    for (const auto& device : FDevices)
        if (THART_Generic* engine = device->DeviceHARTEngine())
            engine->ClearBatchList();
    InstallSingleBatchHandlers();
    FMultiBatch.FBatchInProgress = false;
    FMultiBatch.FBatchStopRequest = false;
    FMultiBatch.FBatchIsIdentification = false;
    detectindex = 0;
    batchcmdindex = 0;
    FAktCmdBatchIndexNum = 0;
    const uint32_t run = FRunStamp;
    CallEvent(OnDevicesBatchCMDEnd, this, Error);
    // A handler that started the next operation keeps its state.
    if (run != FRunStamp)
        return;
    SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    StopCancelTimeOut();
}

void TBaseHARTNetwork::IdentificationCancelEnd()
{
    for (const auto& device : FDevices)
        if (THART_Generic* engine = device->DeviceHARTEngine())
            engine->ClearBatchList();
    InstallSingleBatchHandlers();
    FMultiBatch.FBatchInProgress = false;
    FMultiBatch.FBatchStopRequest = false;
    FMultiBatch.FBatchIsIdentification = false;
    const uint32_t run = FRunStamp;
    CallEvent(OnDevicesBatchCMDEndCancel, this, detectindex, 2 * DeviceCount(), batchcmdindex);
    if (run != FRunStamp)
        return;
    SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    detectindex = 0;
    batchcmdindex = 0;
    FAktCmdBatchIndexNum = 0;
    StopCancelTimeOut();
}

// ---- A caller's multi-device batch ----

void TBaseHARTNetwork::StartMultiBatchCommandList(TSystemStatus sys_status)
{
    StopAutoRepeat();
    StopRecording();
    if (FDevices.empty())
        return;
    int32_t expected = 0;
    for (int i = 0; i < DeviceCount(); ++i)
        if (TakesPartInMultiBatch(i) && GetDevice_(i)->GetSelected())
            expected += static_cast<int32_t>(GetDevice(i)->BatchList().size());
    if (expected == 0)
        return;
    PrepareMultiBatchRun();
    InstallHandlers([this](const QByteArray& Buffer) { MultiBatchReceived(Buffer); },
        [this](const QString& Text, TComErrorKind Kind) { MultiRunError(Text, Kind); },
        [this](const QString& Text) { MultiRunSendError(Text); });
    FMultiBatch.FMultiBatchDevicesCmdCancelProgress = false;
    FMultiBatch.FBatchIsIdentification = false;
    FMultiBatch.FMultiBatchCmdDbNum = expected;
    FMultiBatch.FMultiBatchLastDeviceIndex = NextSelectedBatchDevice(-1);
    FMultiBatch.FMultiBatchLastCmdIndex = 0;
    FAktCmdBatchIndexNum = 0;
    FMultiBatch.FBatchStopRequest = false;
    FMultiBatch.FBatchInProgress = true;
    const uint32_t run = FRunStamp;
    CallEvent(OnDevicesBatchCMDStart, this, static_cast<uint8_t>(FMultiBatch.FMultiBatchLastDeviceIndex), expected);
    if (run != FRunStamp || !FMultiBatch.FBatchInProgress)
        return;
    SetSystemStatus(sys_status);
    // Only the first step is checked before the walk: a control step there that does not let the batch on
    // ends it with error.
    TBatchWalkPolicy walk = MultiBatchWalkPolicy();
    TBatchWalker walker(walk);
    if (walker.PreCheck())
        walker.Evaluate();
    else
        MultiBatchEnd(true);
}

// Step 0 of the next selected device with a batch; false when none follows (the batch has ended).
bool TBaseHARTNetwork::MultiBatchToNextDevice()
{
    FMultiBatch.FMultiBatchLastCmdIndex = 0;
    const int next = NextSelectedBatchDevice(FMultiBatch.FMultiBatchLastDeviceIndex);
    if (next < 0) {
        FMultiBatch.FMultiBatchLastDeviceIndex = DeviceCount();
        MultiBatchEnd(false);
        return false;
    }
    FMultiBatch.FMultiBatchLastDeviceIndex = next;
    ++FAktCmdBatchIndexNum;
    return true;
}

void TBaseHARTNetwork::MultiBatchNextDevice()
{
    if (!MultiBatchToNextDevice())
        return;
    TBatchWalkPolicy walk = MultiBatchWalkPolicy();
    TBatchWalker(walk).Evaluate();
}

void TBaseHARTNetwork::MultiBatchReceived(const QByteArray& Buffer)
{
    THART_Generic* engine = GetDevice(FMultiBatch.FMultiBatchLastDeviceIndex);
    if (!FMultiBatch.FBatchInProgress || !engine)
        return;
    TComError r = TComError::cerr_OK;
    if (!TakeMultiRunAnswer(engine, Buffer, false, QStringLiteral("Hiba!"), r))
        return;
    const uint32_t run = FRunStamp;
    const auto stillRunning = [&] { return run == FRunStamp && FMultiBatch.FBatchInProgress; };
    if (FMultiBatch.FBatchStopRequest) {
        StopCancelTimeOut();
        CallEvent(OnDevicesBatchCMDCancel, this, static_cast<uint8_t>(FMultiBatch.FMultiBatchLastDeviceIndex),
            FMultiBatch.FMultiBatchCmdDbNum, FMultiBatch.FMultiBatchLastCmdIndex, FMultiBatch.FBatchStopRequest);
        if (FMultiBatch.FBatchStopRequest) {
            MultiBatchCancelEnd();
            return;
        }
    }
    RaiseMultiProgress(false, FMultiBatch.FMultiBatchCmdDbNum, static_cast<uint8_t>(engine->CmdReceived()));
    if (!stillRunning())
        return;
    if (r == TComError::cerr_OK) {
        TBatchWalkPolicy walk = MultiBatchWalkPolicy();
        TBatchWalker(walk).Advance();
    } else if (TransportReSendNum() < FMaxReSendRetryNum)
        TransportReSendLastFrame();
    else
        AskMultiRunError(HARTErrorText(engine), TRetryErrorMode::rt_errMode_EndError);
}

void TBaseHARTNetwork::MultiBatchEnd(bool Error)
{
    FinishMultiBatch(Error, false);
}

void TBaseHARTNetwork::MultiBatchCancelEnd()
{
    FinishMultiBatch(false, true);
}

void TBaseHARTNetwork::FinishMultiBatch(bool Error, bool ByCancel)
{
    const TSystemStatus state = FSystemStatus;
    for (int i = 0; i < DeviceCount(); ++i)
        if (GetDevice_(i)->GetSelected())
            if (THART_Generic* engine = GetDevice(i))
                engine->ClearBatchList();
    InstallSingleBatchHandlers();
    FMultiBatch.FBatchInProgress = false;
    FMultiBatch.FBatchStopRequest = false;
    const uint32_t run = FRunStamp;
    if (ByCancel) {
        FMultiBatch.FMultiBatchDevicesCmdCancelProgress = true;
        CallEvent(OnDevicesBatchCMDEndCancel, this, static_cast<uint8_t>(FMultiBatch.FMultiBatchLastDeviceIndex),
            FMultiBatch.FMultiBatchCmdDbNum, FMultiBatch.FMultiBatchLastCmdIndex);
    }
    FMultiBatch.FMultiBatchLastDeviceIndex = 0;
    FMultiBatch.FMultiBatchLastCmdIndex = 0;
    FMultiBatch.FMultiBatchCmdDbNum = 0;
    FAktCmdBatchIndexNum = 0;
    if (!ByCancel)
        CallEvent(OnDevicesBatchCMDEnd, this, Error);
    if (run != FRunStamp)
        return;
    if (FSystemStatus == state)
        SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    StopCancelTimeOut();
}

// ---- The background command ----

void TBaseHARTNetwork::SendOneCmdAtBackground(uint8_t aIndex)
{
    THART_Generic* engine = GetDevice(aIndex);
    if (!engine)
        return;
    StopAutoRepeat(aIndex);
    SuspendRecording(true);
    TakeLine();
    InstallSingleBatchHandlers();
    FLastCmdDeviceIndex = aIndex;
    FSingleBatch.FOneDeviceCmdInProgress = true;
    FSingleBatch.FOneDeviceCmdCancelRequest = false;
    FSingleBatch.FOneDeviceCmdCancelProgress = false;
    SetSystemStatus(TSystemStatus::sys_stat_OneCMDAtBackground);
    FAktCmdBatchCommandNum = static_cast<int32_t>(engine->BatchList().size());
    FAktCmdBatchIndexNum = 0;
    CallEvent(OnOneDeviceCMDStart, this, aIndex, static_cast<uint8_t>(FAktCmdBatchCommandNum), FSystemStatus);
    SendDeviceFrame(aIndex);
}
