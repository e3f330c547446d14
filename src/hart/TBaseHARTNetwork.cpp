#include "hart/TBaseHARTNetwork.h"

#include "hart/HARTFrame.h"
#include "platform/SysUtils.h"
#include "transport/TComEngine.h"

#include <QCoreApplication>

const char* const TBaseHARTNetwork::ManualMenuLockText = QT_TRANSLATE_NOOP("TBaseHARTNetwork",
    "Remote mode locked by manual menu!\r\nPlease exit from the device's manual menu\r\nand try again!");
const char* const TBaseHARTNetwork::SlaveErrorText = "HART ENGINE SLAVE ERROR!";
const char* const TBaseHARTNetwork::RemoteModeLeftText = QT_TRANSLATE_NOOP("TBaseHARTNetwork",
    "The device may still be in remote programming mode!\r\nThe mode is cancelled when the device answers again.");

namespace {

const QString TimeOutHaltText = QStringLiteral("ERROR: HALT PROGRESS @ TIME OUT!");

} // namespace

TBaseHARTNetwork::TBaseHARTNetwork(TComponent* AOwner, int myNID)
    : TComponent(nullptr)
    , FMyID(myNID)
    , FOwner(AOwner)
{
}

TBaseHARTNetwork::~TBaseHARTNetwork()
{
    Destroying();
    FTimeOutTimer_CancelTime.Stop();
    FAutoRepeatTimer.Stop();
    if (FComEngine) {
        // The engine outlives the network in some shutdown orders: leave no handler pointing here.
        FComEngine->OnReceived = nullptr;
        FComEngine->OnError = nullptr;
        FComEngine->OnErrorByDataSend = nullptr;
        FComEngine->OnFrameWritten = nullptr;
        if (FPolling.FPollingInProgress)
            FComEngine->OnComStateChanged = nullptr;
        FComEngine->RemoveFreeNotification(this);
        FComEngine = nullptr;
    }
    FDetection.HART_DeviceForDetection.reset();
    Devices_FreeAll();
    FPolling.FPollingList.clear();
}

void TBaseHARTNetwork::SetComEngine(TComEngine* Value)
{
    if (Value == FComEngine)
        return;
    if (FComEngine) {
        FComEngine->OnComEngineTerminatedError = nullptr;
        FComEngine->OnFrameWritten = nullptr;
        FComEngine->RemoveFreeNotification(this);
    }
    FComEngine = Value;
    if (FComEngine) {
        FComEngine->FreeNotification(this);
        // Every frame the network sends is a HART request, so a reply is whole by the HART rule.
        FComEngine->SetReplyCompletion(HARTReplyBytesMissing);
        InstallSingleBatchHandlers();
        FComEngine->OnComEngineTerminatedError
            = [this](TObject*, const QString& ErrorStr, int) { ComEngineTerminated(ErrorStr); };
        FComEngine->OnFrameWritten = [this](TObject*) { NoteRequestWritten(); };
    }
}

// The port is gone (a modem pulled out, the far end closed): no reply and no silence will come for the
// request outstanding, and the transport refuses every send until it is opened again. Whatever runs ends
// now with the same error end as a request that could not be written, so that nothing waits for a reply
// for good and a later stop or start finds the network idle. Its error names the lost port with the reason,
// in the words the transport refuses every later send with, whoever passed the loss on.
void TBaseHARTNetwork::ComEngineTerminated(const QString& ErrorStr)
{
    const QString lost
        = FComEngine && !FComEngine->GetPortErrorText().isEmpty() ? FComEngine->GetPortErrorText() : ErrorStr;
    StopAutoRepeat();
    if (FDetection.FDetectInProgress)
        DetectionPortFailure(lost);
    if (FPolling.FPollingInProgress || FPolling.FPollingPaused)
        PollingPortFailure(lost);
    if (FMultiBatch.FBatchInProgress)
        MultiRunSendError(lost);
    if (FRecording.FRecordingProgress)
        RecordingSendError(lost);
    if (FSingleBatch.FOneDeviceCmdInProgress)
        SingleBatchSendError(lost);
}

void TBaseHARTNetwork::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FComEngine)
        FComEngine = nullptr;
}

void TBaseHARTNetwork::SetSystemStatus(TSystemStatus Value)
{
    FSystemStatus = Value;
    FireLinksSafely(
        &THARTNetworkEventLinks::GetOnSystemStateChanged, static_cast<TObject*>(this), static_cast<int>(Value));
    CallEvent(OnSystemStatusChanged, this, static_cast<int>(Value));
    if (Value == TSystemStatus::sys_stat_IDLE)
        StartRecordingIdleCheckerWhenIdle();
}

void TBaseHARTNetwork::AddLog(const QString& ClassWord, const QString& Text, TLogClassType Type) const
{
    if (FComEngine && FComEngine->GetLogForm())
        FComEngine->GetLogForm()->Add_Log(ClassWord, Text, Type);
}

bool TBaseHARTNetwork::LogShown() const
{
    return FComEngine && FComEngine->GetLogForm() && FComEngine->GetLogForm()->IsLogShown();
}

bool TBaseHARTNetwork::ReplyFrameIntact(const THART_Generic* Engine)
{
    const THART_FRAMERROR f = Engine->GetLastFrameError();
    return f == THART_FRAMERROR::hferr_NONE || f == THART_FRAMERROR::hferr_CMD;
}

bool TBaseHARTNetwork::ReplyGarbledOrCommError(const THART_Generic* Engine)
{
    switch (Engine->GetLastFrameError()) {
    case THART_FRAMERROR::hferr_NOFRAME:
    case THART_FRAMERROR::hferr_SYNCH:
    case THART_FRAMERROR::hferr_CRC:
    case THART_FRAMERROR::hferr_LEN:
        return true;
    case THART_FRAMERROR::hferr_NONE:
        return Engine->LastResponseCodes().Com_Error != 0;
    default:
        return false;
    }
}

bool TBaseHARTNetwork::ReplyResentWithoutAsking(const THART_Generic* Engine, bool BusyToo)
{
    const THART_FRAMERROR error = Engine->GetLastFrameError();
    return error == THART_FRAMERROR::hferr_CRC || error == THART_FRAMERROR::hferr_LEN
        || (BusyToo && ReplyDeviceBusy(Engine));
}

bool TBaseHARTNetwork::ReplyResentWhileReading(const THART_Generic* Engine)
{
    const bool commError
        = Engine->GetLastFrameError() == THART_FRAMERROR::hferr_NONE && Engine->LastResponseCodes().Com_Error != 0;
    return commError || ReplyResentWithoutAsking(Engine, true);
}

void TBaseHARTNetwork::TakeLine()
{
    ++FRunStamp;
    FRemoteCancelReplyPending = false;
    FSingleBatch.FOneDeviceCmdInProgress = false;
}

bool TBaseHARTNetwork::ReplyBusyInManualMenu(const THART_Generic* Engine)
{
    return Engine->DeviceIdentData()->GetTypeID() == ManualMenuBusyDeviceType
        && Engine->LastResponseCodes().ResponsesCMD == HARTBusyResponseCode;
}

bool TBaseHARTNetwork::ReplyInvalidSelection(const THART_Generic* Engine)
{
    const THART_ResponsesCode_ErrorStatus& codes = Engine->LastResponseCodes();
    return codes.Com_Error == 0 && codes.ResponsesCMD == HARTInvalidSelectionResponseCode;
}

bool TBaseHARTNetwork::ReplyDeviceBusy(const THART_Generic* Engine)
{
    return Engine->GetLastFrameError() == THART_FRAMERROR::hferr_NONE
        && Engine->LastResponseCodes().ResponsesCMD == HARTBusyResponseCode;
}

void TBaseHARTNetwork::AnswerTaken(THART_Generic* Engine, TComError r)
{
    FLastErrorCause = { .Source = TNetworkErrorCause::TSource::Reply,
        .Frame = Engine->GetLastFrameError(),
        .Codes = Engine->LastResponseCodes() };
    LogAnswer(Engine, r);
}

// A damaged reply carries no response code and no command of the device: what stands where they would be
// is noise, and the command number would be the one read from an earlier reply. Its line shows "??" there.
void TBaseHARTNetwork::LogAnswer(THART_Generic* Engine, TComError r) const
{
    if (!LogShown())
        return;
    static const QString Plain
        = QStringLiteral("Processing ... Device: %0.2x.%0.2x.%0.6x, HART: %s, Device: %s -> Cmd: %d");
    static const QString Slave = QStringLiteral("Processing ... Device: %0.2x.%0.2x.%0.6x, HART: %s, SLAVE ENGINE "
                                                "ERROR,  Device: %s -> Cmd: %d; Response Err.Codes: %d, %d, %d");
    static const QString Crc
        = QStringLiteral("Processing ... Device: %0.2x.%0.2x.%0.6x, HART: %s, Device: %s -> Cmd: ?? %d ??");
    static const QString WithCodes = QStringLiteral(
        "Processing ... Device: %0.2x.%0.2x.%0.6x, HART: %s, Device: %s -> Cmd: %d; Response Err.Codes: %d, %d, %d");
    static const QString Damaged
        = QStringLiteral("Processing ... Device: %0.2x.%0.2x.%0.6x, HART: %s, Device: ?? -> Cmd: ??");
    static const QString Unknown = QStringLiteral("??");

    const TDeviceIdentData* id = Engine->DeviceIdentData();
    const int f = id->GetFactoryID();
    const int t = id->GetTypeID();
    const int64_t d = id->GetDevID();
    const QString ferr = Engine->GetLastFrameErrorStr();
    const QString err = Engine->HARTErrorStr();
    const int cmd = Engine->CmdReceived();
    const THART_ResponsesCode_ErrorStatus& codes = Engine->LastResponseCodes();
    const int ce = codes.Com_Error;
    const int rc = codes.ResponsesCMD;
    const int st = codes.Status;
    const QString sys = QStringLiteral("SYS");
    const QString ferrWord = QStringLiteral("FERR");

    if (r == TComError::cerr_OK) {
        // A reply taken with a byte count larger than what arrived is noted as a warning.
        const bool noted = Engine->GetLastFrameError() != THART_FRAMERROR::hferr_NONE;
        AddLog(sys, Format(Plain, { f, t, d, ferr, err, cmd }),
            noted ? TLogClassType::LogClass_Warning : TLogClassType::LogClass_AutoByClassName);
        if (const int missing = Engine->GetShortReplyMissingBytes(); missing > 0)
            AddLog(QStringLiteral("LENGTH"),
                Format(
                    QStringLiteral("Cmd: %d reply lacks %d byte(s) of its full layout; the missing fields read as 0"),
                    { cmd, missing }),
                TLogClassType::LogClass_Warning);
    } else if (r == TComError::cerr_SLAVEERROR) {
        AddLog(ferrWord, Format(Slave, { f, t, d, ferr, err, cmd, ce, rc, st }));
    } else if (Engine->GetLastFrameError() == THART_FRAMERROR::hferr_CRC) {
        // The command byte was read from the damaged frame itself, hence the question marks around it.
        AddLog(ferrWord, Format(Crc, { f, t, d, ferr, Unknown, cmd }));
    } else if (!ReplyFrameIntact(Engine)) {
        AddLog(ferrWord, Format(Damaged, { f, t, d, ferr }));
    } else if (ReplyDeviceBusy(Engine)) {
        AddLog(ferrWord, Format(WithCodes, { f, t, d, ferr, err, cmd, ce, rc, st }), TLogClassType::LogClass_Warning);
    } else {
        AddLog(ferrWord, Format(WithCodes, { f, t, d, ferr, err, cmd, ce, rc, st }));
    }
}

void TBaseHARTNetwork::InstallHandlers(std::function<void(const QByteArray&)> Received,
    std::function<void(const QString&, TComErrorKind)> Error, std::function<void(const QString&)> SendError)
{
    FSendErrorHandler = SendError;
    if (!FComEngine)
        return;
    FComEngine->OnReceived
        = [this, Received](TObject*, const QByteArray& Buffer, uint16_t) { TakeReply(Buffer, Received); };
    FComEngine->OnError = [this, Error](TObject*, const QString& Text) {
        FLastErrorCause
            = { .Source = TNetworkErrorCause::TSource::Transport, .ComError = FComEngine->GetLastErrorKind() };
        Error(Text, FLastErrorCause.ComError);
    };
    FComEngine->OnErrorByDataSend = [this, SendError](TObject*, const QString& Text) {
        FLastErrorCause
            = { .Source = TNetworkErrorCause::TSource::Send, .SendError = FComEngine->GetLastSendErrorKind() };
        SendError(Text);
    };
}

void TBaseHARTNetwork::InstallSingleBatchHandlers()
{
    InstallHandlers([this](const QByteArray& Buffer) { SingleBatchReceived(Buffer); },
        [this](const QString& Text, TComErrorKind Kind) { SingleBatchError(Text, Kind); },
        [this](const QString& Text) { SingleBatchSendError(Text); });
}

void TBaseHARTNetwork::TransportSend(const THART_Generic& Engine)
{
    const QByteArray frame = Engine.GetOutgoingFrame();
    FAwaitedEcho.reset();
    if (const std::optional<THARTFramePlace> request = FindIntactHARTFrame(frame)) {
        std::erase(FRecentRequests, request->Key);
        FRecentRequests.push_back(request->Key);
        if (FRecentRequests.size() > RecentRequestCount)
            FRecentRequests.erase(FRecentRequests.begin());
        FAwaitedEcho = Engine.ReplyEchoOf(request->Key.Command, frame.mid(request->DataAt, request->DataSize));
    }
    if (FComEngine) {
        FComEngine->Send(frame);
        return;
    }
    if (FSendErrorHandler) {
        FLastErrorCause = { .Source = TNetworkErrorCause::TSource::Transport, .ComError = TComErrorKind::NoPort };
        const auto handler = FSendErrorHandler;
        handler(QString::fromLatin1(TComEngine::NoPortText));
    }
}

// A frame that is not the answer to the request outstanding: a late reply to one of our earlier requests,
// or any whole frame of the other master's exchanges (its requests, and the replies to them). It is dropped
// and the wait goes on; the transport bounds how long.
void TBaseHARTNetwork::TakeReply(const QByteArray& Buffer, const std::function<void(const QByteArray&)>& Received)
{
    const std::optional<THARTFramePlace> frame = FindIntactHARTFrame(Buffer);
    if (!frame || FRecentRequests.empty()) {
        Received(Buffer);
        return;
    }
    const THARTFrameKey& awaited = FRecentRequests.back();
    const bool otherMaster = !frame->Key.Address.isEmpty() && !awaited.Address.isEmpty()
        && ((frame->Key.Address[0] ^ awaited.Address[0]) & 0x80) != 0;
    const bool late = frame->Reply && frame->Key != awaited
        && std::find(FRecentRequests.begin(), FRecentRequests.end(), frame->Key) != FRecentRequests.end();
    const bool otherItem = !otherMaster && frame->Reply && frame->Key == awaited && NamesAnotherItem(Buffer, *frame);
    if (!otherMaster && !late && !otherItem) {
        Received(Buffer);
        return;
    }
    if (!otherMaster)
        ++FDroppedReplyCount;
    const QString what = otherMaster ? QStringLiteral("Frame of the other master's exchange ignored")
        : otherItem                  ? QStringLiteral("Late reply naming another item of the request dropped")
                                     : QStringLiteral("Late reply to an earlier request dropped");
    AddLog(QStringLiteral("WARNING"),
        Format(QStringLiteral("%s (Address: %s, Cmd: %d); still waiting for the reply to Cmd: %d"),
            { what, QString::fromLatin1(frame->Key.Address.toHex(' ').toUpper()), int { frame->Key.Command },
                int { awaited.Command } }));
    const QByteArray rest = Buffer.mid(frame->End);
    if (FindHARTDelimiter(rest) >= 0)
        TakeReply(rest, Received);
    else if (FComEngine)
        FComEngine->ContinueWaiting();
}

bool TBaseHARTNetwork::NamesAnotherItem(const QByteArray& Buffer, const THARTFramePlace& Frame) const
{
    if (!FAwaitedEcho)
        return false;
    // The data begin with the response code and the device status; a reply too short to name the item
    // (a refusal without data) answers whatever was asked.
    constexpr int statusBytes = 2;
    const QByteArray named
        = Buffer.mid(Frame.DataAt, Frame.DataSize).mid(statusBytes + FAwaitedEcho->At, FAwaitedEcho->Bytes.size());
    return named.size() == FAwaitedEcho->Bytes.size() && named != FAwaitedEcho->Bytes;
}

void TBaseHARTNetwork::TransportReSendLastFrame()
{
    if (FComEngine)
        FComEngine->ReSendLastFrame();
}

int TBaseHARTNetwork::TransportReSendNum() const
{
    return FComEngine ? FComEngine->GetReSendLastFrameNum() : 0;
}

void TBaseHARTNetwork::SetTransportRetries(int Count)
{
    if (FComEngine)
        FComEngine->SetMaxRetryCount(Count);
}

// ---- Cancel time-out ----

void TBaseHARTNetwork::StartCancelTimeOut(uint32_t ms)
{
    if (FTimeOutTimer_Progress)
        return;
    FTimeOutTimer_CancelTime.Start(ms);
    FTimeOutTimer_Progress = true;
}

void TBaseHARTNetwork::StopCancelTimeOut()
{
    if (!FTimeOutTimer_Progress)
        return;
    FTimeOutTimer_CancelTime.Stop();
    FTimeOutTimer_Progress = false;
}

void TBaseHARTNetwork::CancelTimeOutExpired()
{
    if (!FTimeOutTimer_Progress)
        return;
    StopCancelTimeOut();
    AddLog(QStringLiteral("SYS"), TimeOutHaltText);
    // The forced end drops the request still outstanding, so that no late answer or silence reaches an
    // operation that has ended.
    if (FComEngine && FSystemStatus != TSystemStatus::sys_stat_IDLE_BUT_AutoRepeatTimerActive)
        FComEngine->LastFrameDiscard();
    switch (FSystemStatus) {
    case TSystemStatus::sys_stat_IDLE_BUT_AutoRepeatTimerActive:
        StopAutoRepeat();
        break;
    case TSystemStatus::sys_stat_DETECTING:
        EndDetectionByCancel();
        break;
    case TSystemStatus::sys_stat_GETDevINFO:
        if (FMultiBatch.FBatchInProgress)
            EndMultiBatchByTimeOut();
        else
            SingleBatchCancelEnd();
        break;
    case TSystemStatus::sys_stat_NetworkPolling:
    case TSystemStatus::sys_stat_NetworkPollingIsPaused:
        PollingStop();
        break;
    case TSystemStatus::sys_stat_RecordingNormalMode:
    case TSystemStatus::sys_stat_RecordingSilentMode:
        StopRecording();
        break;
    default:
        // A caller's multi-device batch runs under the caller's state.
        if (FMultiBatch.FBatchInProgress)
            EndMultiBatchByTimeOut();
        else
            SingleBatchCancelEnd();
        break;
    }
}

// ---- Cancel by state ----

void TBaseHARTNetwork::CancelInProgressProcess()
{
    switch (FSystemStatus) {
    case TSystemStatus::sys_stat_DETECTING:
        DetectCancel();
        break;
    case TSystemStatus::sys_stat_GETDevINFO:
        CancelMultiBatchProgress();
        break;
    case TSystemStatus::sys_stat_NetworkPolling:
    case TSystemStatus::sys_stat_NetworkPollingIsPaused:
        RequestPollingStop();
        break;
    case TSystemStatus::sys_stat_GETParams:
        GetParamsCancel();
        // A recorded request alone would stop nothing: cancel the transfer's batch as well.
        if (FSingleBatch.FOneDeviceCmdInProgress)
            CancelSingleBatch();
        break;
    case TSystemStatus::sys_stat_SendParams:
        SendParamsCancel();
        if (FSingleBatch.FOneDeviceCmdInProgress)
            CancelSingleBatch();
        break;
    case TSystemStatus::sys_stat_OneCMD:
        CancelSingleBatch();
        break;
    case TSystemStatus::sys_stat_RecordingNormalMode:
    case TSystemStatus::sys_stat_RecordingSilentMode:
        StopRecording(-1, true);
        break;
    default:
        break;
    }
}

void TBaseHARTNetwork::TerminatedInProgressProcess()
{
    if (!FPolling.FPollingInProgress && !FPolling.FPollingPaused)
        return;
    // The port ended it, not the user: the log says so.
    FPolling.FPollingStopByPortError = true;
    PollingStop();
    FPolling.FPollingStopByPortError = false;
}

void TBaseHARTNetwork::ClearDetectAndBacthcmdIndex()
{
    detectindex = 0;
    batchcmdindex = 0;
}
