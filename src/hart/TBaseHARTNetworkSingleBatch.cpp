// Single-device batches: start, sending, the reply and error handlers with the window's verdicts, and the
// cancel. The ends are in TBaseHARTNetworkSingleBatchEnd.cpp, the texts of the batch's reports and the write
// session's record in TBaseHARTNetworkSingleBatchTexts.cpp.

#include "hart/CountsParameterItems.h"
#include "hart/IPageTableEngineForNetwork.h"
#include "hart/RemoteModeToCancel.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/WriteSessionStates.h"
#include "params/ManufacturerIDs.h"
#include "platform/SysUtils.h"
#include "transport/TComEngine.h"

#include <QCoreApplication>
#include <QStringList>

#include <tuple>
#include <utility>

namespace {

// States in which a frame error of the resend kinds is sent again without asking: reads only, so that a
// write is never repeated unasked.
bool IsAutoResendState(TSystemStatus State)
{
    switch (State) {
    case TSystemStatus::sys_stat_GETDevINFO:
    case TSystemStatus::sys_stat_GetDevSTATUS:
    case TSystemStatus::sys_stat_NetworkPolling:
    case TSystemStatus::sys_stat_GETParams:
    case TSystemStatus::sys_stat_GETVMT:
    case TSystemStatus::sys_stat_OneCMD:
    case TSystemStatus::sys_stat_ReadSettings:
    case TSystemStatus::sys_stat_ReadingDeviceData:
        return true;
    default:
        return false;
    }
}

// States in which a step the device refuses with "INVALID SELECTION!" is skipped.
bool IsSkipInvalidSelectionState(TSystemStatus State)
{
    switch (State) {
    case TSystemStatus::sys_stat_GETParams:
    case TSystemStatus::sys_stat_SendParams:
    case TSystemStatus::sys_stat_SendSettings:
    case TSystemStatus::sys_stat_ReadSettings:
        return true;
    default:
        return false;
    }
}

QString ManualMenuText()
{
    return QCoreApplication::translate("TBaseHARTNetwork", TBaseHARTNetwork::ManualMenuLockText);
}

// The scope of a question put to the window about the running batch, held in Slot while the question is
// open (the slot's earlier scope comes back after it).
class TBatchQuestion {
public:
    explicit TBatchQuestion(TQuestionScope*& Slot)
        : FSlot(Slot)
        , FEarlier(std::exchange(Slot, &FScope))
    {
    }
    ~TBatchQuestion() { FSlot = FEarlier; }
    TBatchQuestion(const TBatchQuestion&) = delete;
    TBatchQuestion& operator=(const TBatchQuestion&) = delete;

private:
    TQuestionScope FScope;
    TQuestionScope*& FSlot;
    TQuestionScope* FEarlier;
};

} // namespace

// ---- Start ----

void TBaseHARTNetwork::StartSingleBatchCommandList(uint8_t index, TSystemStatus sys_status)
{
    // The list the caller has just prepared for this device stays, also when it is the repeated device.
    StopAutoRepeat(index);
    THART_Generic* engine = GetDevice(index);
    if (!engine || engine->IsBatchListEmpty())
        return;
    // The newer batch takes over from one still running: what is left of the older one is dropped.
    const bool running = FSingleBatch.FOneDeviceCmdInProgress && !FSingleBatch.FEndEventsRunning;
    const uint8_t older = FLastCmdDeviceIndex;
    SuspendRecording(true);
    if (!BeginSingleBatch(index, sys_status) || !running)
        return;
    AddLog(QStringLiteral("WARNING"), QStringLiteral("A batch was running; the batch started takes over."),
        TLogClassType::LogClass_Warning);
    if (THART_Generic* abandoned = GetDevice(older); abandoned && older != index)
        abandoned->ClearBatchList();
}

bool TBaseHARTNetwork::BeginSingleBatch(uint8_t index, TSystemStatus sys_status)
{
    THART_Generic* engine = GetDevice(index);
    if (!engine)
        return false;
    // A cancel the device still owes goes out before the batch's first request: what the batch reads then
    // is what the device keeps, not a value of the dropped session that it held until the cancel.
    if (auto* maker = InRemoteModeToCancel(engine); maker && maker->RemoteCancelOwed()) {
        maker->PutOwedCancelFirst();
        AddDeviceLog(*maker, "Device: %0.2x.%0.2x.%0.6x: the owed cancel of its remote mode goes first.");
    }
    // A batch that declines to start leaves the one running (if any) as it was.
    const auto kept = std::tuple(detectindex, batchcmdindex, FAktCmdBatchCommandNum, FAktCmdBatchIndexNum);
    detectindex = 0;
    batchcmdindex = 0;
    FAktCmdBatchCommandNum = static_cast<int32_t>(engine->BatchList().size());
    FAktCmdBatchIndexNum = 0;
    TBatchWalkPolicy walk = SingleWalkPolicy(engine);
    if (!TBatchWalker(walk).PreCheck()) {
        engine->ClearBatchList();
        std::tie(detectindex, batchcmdindex, FAktCmdBatchCommandNum, FAktCmdBatchIndexNum) = kept;
        return false;
    }
    TakeLine();
    InstallSingleBatchHandlers();
    SetTransportRetries(SingleBatchTransportRetries);
    FSingleBatch.FOneDeviceCmdInProgress = true;
    FSingleBatch.FOneDeviceCmdCancelRequest = false;
    FSingleBatch.FOneDeviceCmdCancelProgress = false;
    FSingleBatch.FEndsForClose = false;
    FSingleBatch.FCancelSaidUnderWay = false;
    FLastCmdDeviceIndex = index;
    if (auto* maker = dynamic_cast<THART_VtlGeneric*>(engine); maker && IsWriteSessionState(sys_status))
        maker->WriteSession().Begin();
    FSingleBatch.FBatchStatus = sys_status;
    SetSystemStatus(sys_status);
    const auto query = engine->BatchList()[batchcmdindex].QueryFnc;
    if (query)
        query();
    if (CountsParameterItems(FSystemStatus)) {
        auto* pages = dynamic_cast<IPageTableEngineForNetwork*>(engine);
        auto* maker = dynamic_cast<THART_VtlGeneric*>(engine);
        if (pages && pages->IsPossibleUsedFastTableByPageReadWriteMode())
            FAktCmdBatchCommandNum += pages->GetParamRWPageCountWFTPg();
        else if (maker)
            FAktCmdBatchCommandNum += maker->GetParamCheckedNum();
    }
    CallEvent(OnOneDeviceCMDStart, this, index, static_cast<uint8_t>(FAktCmdBatchCommandNum), FSystemStatus);
    const uint32_t run = SendDeviceFrame(index);
    if (FSingleBatch.FOneDeviceCmdInProgress && run == FRunStamp)
        RaiseSingleProgress(true, static_cast<uint8_t>(engine->CmdTransmitted()), engine->HARTErrorStr());
    return true;
}

// ---- Sending ----

uint32_t TBaseHARTNetwork::SendDeviceFrame(uint8_t index)
{
    THART_Generic* engine = GetDevice(index);
    if (!engine)
        return FRunStamp;
    FSingleBatch.FSingleLastCMDNoAnswerError = false;
    if (FSystemStatus == TSystemStatus::sys_stat_NetworkPolling || CountsRecordingTransmissions())
        engine->IncTxCount();
    FLastCmdDeviceIndex = index;
    // A new request supersedes the quiet cancel of a remote mode.
    FRemoteCancelReplyPending = false;
    if (FSystemStatus == TSystemStatus::sys_stat_IDLE) {
        TakeLine();
        InstallSingleBatchHandlers();
        FSingleBatch.FOneDeviceCmdInProgress = true;
        FSingleBatch.FOneDeviceCmdCancelRequest = false;
        FSingleBatch.FOneDeviceCmdCancelProgress = false;
        FSingleBatch.FEndsForClose = false;
        FSingleBatch.FCancelSaidUnderWay = false;
        SetSystemStatus(TSystemStatus::sys_stat_OneCMD);
        FSingleBatch.FBatchStatus = TSystemStatus::sys_stat_OneCMD;
        FAktCmdBatchCommandNum = static_cast<int32_t>(engine->BatchList().size());
        FAktCmdBatchIndexNum = 0;
        CallEvent(OnOneDeviceCMDStart, this, index, static_cast<uint8_t>(FAktCmdBatchCommandNum), FSystemStatus);
    }
    auto* maker = dynamic_cast<THART_VtlGeneric*>(engine);
    FSingleBatch.FRequestParameter = maker ? maker->RequestParameterRow() : std::nullopt;
    // The write session counts the request once the transport has taken it (NoteRequestWritten).
    FSingleBatch.FRequestUnwritten = maker && IsWriteSessionState(FSingleBatch.FBatchStatus)
        && maker->CmdTransmitted() != HARTCmd::EnterExitRemoteMode;
    const TDeviceIdentData* id = engine->DeviceIdentData();
    if (LogShown())
        AddLog(QStringLiteral("STX"),
            Format(QStringLiteral("Sending... Device: %0.2x.%0.2x.%0.6x - Cmd: %d "),
                { id->GetFactoryID(), id->GetTypeID(), int64_t { id->GetDevID() }, engine->CmdTransmitted() }));
    const uint32_t run = FRunStamp;
    TransportSend(*engine);
    return run;
}

void TBaseHARTNetwork::SendOneCmd(uint8_t index)
{
    batchcmdindex = 0;
    StopAutoRepeat();
    SuspendRecording(true);
    const uint32_t run = SendDeviceFrame(index);
    THART_Generic* engine = GetDevice(index);
    if (engine && FSingleBatch.FOneDeviceCmdInProgress && run == FRunStamp)
        RaiseSingleProgress(true, static_cast<uint8_t>(engine->CmdTransmitted()), engine->HARTErrorStr());
}

// ---- Replies ----

void TBaseHARTNetwork::SingleBatchReceived(const QByteArray& Buffer)
{
    THART_Generic* engine = GetDevice(FLastCmdDeviceIndex);
    if (!engine)
        return;
    if (FRemoteCancelReplyPending || !FSingleBatch.FOneDeviceCmdInProgress) {
        // The answer to the quiet cancel of a remote mode, or a late answer after a forced end: it is
        // taken into the engine and logged, but no batch walks on it.
        FRemoteCancelReplyPending = false;
        AnswerTaken(engine, engine->Process(Buffer));
        NoteCancelReply(engine);
        ReportCancelNotTaken(FLastCmdDeviceIndex);
        CloseAfterBatchEnd();
        return;
    }
    detectindex = FLastCmdDeviceIndex;
    const TComError r = engine->Process(Buffer);
    AnswerTaken(engine, r);
    NoteWriteReply(engine);
    NoteCancelReply(engine);
    const TSystemStatus state = FSystemStatus;
    auto* maker = dynamic_cast<THART_VtlGeneric*>(engine);
    if (state != TSystemStatus::sys_stat_GetDevSTATUS && maker && maker->DeviceIsManualMode()) {
        EndWithReport(ManualMenuText());
        CallEvent(OnDeviceFrameError, this, engine, FSystemStatus);
        return;
    }
    if (ReplyBusyInManualMenu(engine)) {
        AskSingleBatchError(ManualMenuText(), TRetryErrorMode::rt_errMode_immediately_end_process);
        SingleBatchEnd(true);
        CallEvent(OnDeviceFrameError, this, engine, FSystemStatus);
        return;
    }
    if (r == TComError::cerr_OK) {
        TRetryErrorMode mode = TRetryErrorMode::rt_errMode_OK;
        CallEvent(OnDeviceChangedPrgCalWF, this, FLastCmdDeviceIndex, state, mode);
        CallEvent(OnDeviceChanged, this, engine, state);
        ActOnAcceptedReply(engine, mode);
        return;
    }
    if (r == TComError::cerr_FRAMEERROR && ReplyResentWhileReading(engine) && IsAutoResendState(state)
        && TransportReSendNum() < FMaxReSendRetryNum) {
        if (FSingleBatch.FOneDeviceCmdCancelRequest)
            SingleBatchCancelEnd();
        else
            TransportReSendLastFrame();
        return;
    }
    if (r == TComError::cerr_SLAVEERROR) {
        EndWithReport(
            engine->LastReplyTooShort() ? THART_Generic::ReplyTooShortText() : QString::fromLatin1(SlaveErrorText));
        CallEvent(OnDeviceFrameError, this, engine, FSystemStatus);
        return;
    }
    TRetryErrorMode mode = TRetryErrorMode::rt_errMode_EndErrorQuery;
    CallEvent(OnDeviceErrorPrgCalWF, this, FLastCmdDeviceIndex, state, mode);
    CallEvent(OnDeviceFrameError, this, engine, state);
    if (IsSkipInvalidSelectionState(state) && ReplyInvalidSelection(engine)
        && (mode == TRetryErrorMode::rt_errMode_EndErrorQuery
            || mode == TRetryErrorMode::rt_errMode_RetryIfNotUptoLimitQwery)
        && engine->DeviceIdentData()->GetTypeID() != ManualMenuBusyDeviceType)
        mode = TRetryErrorMode::rt_errMode_Next;
    ActOnRefusedReply(engine, mode);
}

// Verdicts that would leave the batch with no request outstanding (nothing sent, nothing ended) end it
// with error instead, so that the batch does not hang until a cancel and its time-out.
void TBaseHARTNetwork::ActOnAcceptedReply(THART_Generic* Engine, TRetryErrorMode Mode)
{
    switch (Mode) {
    case TRetryErrorMode::rt_errMode_OK:
    case TRetryErrorMode::rt_errMode_Next:
        if (SingleBatchCancelCheck())
            SingleBatchAdvance();
        break;
    case TRetryErrorMode::rt_errMode_Retry:
        if (SingleBatchCancelCheck())
            TransportReSendLastFrame();
        break;
    case TRetryErrorMode::rt_errMode_End:
        SingleBatchEnd(false);
        break;
    case TRetryErrorMode::rt_errMode_EndError:
    case TRetryErrorMode::rt_errModeEndErrorAndShowErr:
        EndWithReport(HARTErrorText(Engine));
        break;
    default:
        SingleBatchEnd(true);
        break;
    }
}

void TBaseHARTNetwork::ActOnRefusedReply(THART_Generic* Engine, TRetryErrorMode Mode)
{
    switch (Mode) {
    case TRetryErrorMode::rt_errMode_OK:
    case TRetryErrorMode::rt_errMode_Next:
        if (SingleBatchCancelCheck())
            SingleBatchAdvance();
        break;
    case TRetryErrorMode::rt_errMode_Retry:
        if (SingleBatchCancelCheck())
            TransportReSendLastFrame();
        break;
    case TRetryErrorMode::rt_errMode_End:
        SingleBatchEnd(false);
        break;
    case TRetryErrorMode::rt_errModeEndErrorAndShowErr:
        EndWithReport(HARTErrorText(Engine));
        break;
    case TRetryErrorMode::rt_errMode_EndErrorQuery:
        if (SingleBatchCancelCheck())
            AskSingleBatchError(HARTErrorText(Engine), TRetryErrorMode::rt_errMode_EndError);
        break;
    case TRetryErrorMode::rt_errMode_RetryIfNotUptoLimitQwery:
        if (!SingleBatchCancelCheck())
            break;
        if (TransportReSendNum() < FMaxReSendRetryNum)
            TransportReSendLastFrame();
        else
            AskSingleBatchError(HARTErrorText(Engine), TRetryErrorMode::rt_errMode_EndError);
        break;
    default: // rt_errMode_immediately_end_process, rt_errMode_EndError, rt_errMode_RetryClearRetryNumber
        SingleBatchEnd(true);
        break;
    }
}

// The user's cancel is put to the window at the batch's next turn that the device answered (or before an
// error question); the window may withdraw it. A garbled answer or a silence that would be resent, and the
// cancel's time-out, end the batch by the cancel without asking.
bool TBaseHARTNetwork::SingleBatchCancelCheck()
{
    if (!FSingleBatch.FOneDeviceCmdCancelRequest)
        return true;
    StopCancelTimeOut();
    const uint32_t run = FRunStamp;
    AskSingleBatchCancel();
    // After a cancel end nothing of this turn is left to do, also when a handler of the end started the
    // next operation (whose cancel mark is its own).
    return run == FRunStamp && FSingleBatch.FOneDeviceCmdInProgress && !FSingleBatch.FOneDeviceCmdCancelRequest;
}

void TBaseHARTNetwork::SingleBatchAdvance()
{
    TBatchWalkPolicy walk = SingleWalkPolicy(GetDevice(FLastCmdDeviceIndex));
    TBatchWalker(walk).Advance();
}

// ---- Errors ----

void TBaseHARTNetwork::SingleBatchError(const QString& Text, TComErrorKind Kind)
{
    if (FRemoteCancelReplyPending || !FSingleBatch.FOneDeviceCmdInProgress) {
        // Silence after the quiet cancel of a remote mode: the device may still hold the session, so the
        // cancel stays owed. After a forced end: nothing more to do.
        if (std::exchange(FRemoteCancelReplyPending, false) && Kind == TComErrorKind::NoAnswer) {
            NoteCancelSilence(GetDevice(FLastCmdDeviceIndex));
            OweRemoteCancelAfterSilence(GetDevice(FLastCmdDeviceIndex));
        }
        CloseAfterBatchEnd();
        return;
    }
    const bool noAnswer = Kind == TComErrorKind::NoAnswer;
    if (noAnswer) {
        FSingleBatch.FSingleLastCMDNoAnswerError = true;
        NoteWriteSilence(GetDevice(FLastCmdDeviceIndex));
        NoteCancelSilence(GetDevice(FLastCmdDeviceIndex));
    }
    if (noAnswer && TransportReSendNum() < FMaxReSendRetryNum) {
        if (FSingleBatch.FOneDeviceCmdCancelRequest)
            SingleBatchCancelEnd();
        else
            TransportReSendLastFrame();
        return;
    }
    // A cancel still standing waits with the question: its time-out may end the batch by the cancel while the
    // question is open, which closes the question (AskSingleBatchError), so the batch ends once.
    // The end that follows sends no cancel to a silent device: the user learns where it may have stayed. In
    // a write session the session's own claim (WithWriteFailure) says so, and when the cancel goes out.
    QString text = Text;
    if (noAnswer && InRemoteModeToCancel(GetDevice(FLastCmdDeviceIndex)) && !WriteSessionClaimFollows())
        text += QStringLiteral("\r\n") + QCoreApplication::translate("TBaseHARTNetwork", RemoteModeLeftText);
    AskSingleBatchError(text, TRetryErrorMode::rt_errMode_EndError);
}

void TBaseHARTNetwork::SingleBatchSendError(const QString& Text)
{
    if (FRemoteCancelReplyPending || !FSingleBatch.FOneDeviceCmdInProgress) {
        FRemoteCancelReplyPending = false;
        CloseAfterBatchEnd();
        return;
    }
    AskSingleBatchError(Text, TRetryErrorMode::rt_errMode_immediately_end_process);
    SingleBatchEnd(true);
}

// Mode rt_errMode_immediately_end_process only reports: the batch has ended or is about to, and the
// caller ends it. Otherwise the window's answer decides; without a handler the batch ends with error.
void TBaseHARTNetwork::AskSingleBatchError(const QString& Text, TRetryErrorMode Mode)
{
    const bool reportOnly = Mode == TRetryErrorMode::rt_errMode_immediately_end_process;
    FSingleBatch.FLastErrorText = Text;
    if (!OnOneDeviceCMDError) {
        if (!reportOnly)
            SingleBatchEnd(true);
        return;
    }
    TRetryErrorMode answer = Mode;
    if (WriteSessionClaimFollows())
        NoteCancelClaimShown(FLastCmdDeviceIndex);
    const uint32_t run = FRunStamp;
    if (reportOnly) {
        OnOneDeviceCMDError(this, WithWriteFailure(Text), FLastCmdDeviceIndex, answer);
        return;
    }
    {
        const TBatchQuestion question(FSingleBatch.FOpenQuestion);
        OnOneDeviceCMDError(this, WithWriteFailure(Text), FLastCmdDeviceIndex, answer);
    }
    // While the question was open the batch may have ended (its cancel's time-out, the port went: the
    // question was withdrawn) or another taken the line: the answer has nothing left to act on.
    if (run != FRunStamp || !FSingleBatch.FOneDeviceCmdInProgress)
        return;
    switch (answer) {
    case TRetryErrorMode::rt_errMode_Retry:
        TransportReSendLastFrame();
        break;
    case TRetryErrorMode::rt_errMode_Next:
        SingleBatchAdvance();
        break;
    case TRetryErrorMode::rt_errMode_RetryClearRetryNumber:
        if (FComEngine)
            FComEngine->ClearReSendLastFrameNum();
        TransportReSendLastFrame();
        break;
    default:
        SingleBatchEnd(true);
        break;
    }
}

// The batch ends with error first, so that the cancel of a remote mode goes out at once, not when the
// user has read the report; then the window is told Text (nothing to answer). While that cancel is on the
// line the report waits for the next turn of the event loop: a modal report opened inside the reading of
// the line would leave the cancel's answer unread, and the line would send the cancel again.
void TBaseHARTNetwork::EndWithReport(const QString& Text)
{
    const uint8_t device = FLastCmdDeviceIndex;
    const bool write = WriteSessionClaimFollows();
    const QString text = write ? Text + FailedParameterLine() : Text;
    FSingleBatch.FLastErrorText = Text;
    SingleBatchEnd(true);
    // What the report says of the session is what is known when it is shown.
    const auto report = [this, text, device, write] {
        if (write && OnOneDeviceCMDError)
            NoteCancelClaimShown(device);
        ReportSingleBatchError(write ? text + SessionClaimNow(device) : text, device);
    };
    if (!FRemoteCancelReplyPending) {
        report();
        return;
    }
    QMetaObject::invokeMethod(&FReportContext, report, Qt::QueuedConnection);
}

void TBaseHARTNetwork::ReportSingleBatchError(const QString& Text, uint8_t Device)
{
    TRetryErrorMode answer = TRetryErrorMode::rt_errMode_immediately_end_process;
    CallEvent(OnOneDeviceCMDError, this, Text, Device, answer);
}

// ---- Cancel ----

void TBaseHARTNetwork::CancelSingleBatch()
{
    FSingleBatch.FOneDeviceCmdCancelRequest = true;
    StartCancelTimeOut(DefaultCancelTimeOut);
}

void TBaseHARTNetwork::CancelSingleBatchForClose()
{
    if (!FSingleBatch.FOneDeviceCmdInProgress || FSingleBatch.FEndsForClose)
        return;
    // The request out keeps its wait for the answer, but goes out no more: a write repeated after the end
    // began could still be taken. The end puts the retries back for the cancel it sends.
    FSingleBatch.FEndsForClose = true;
    SetTransportRetries(0);
    CancelSingleBatch();
    // A request still waiting for the line (the link grant after the last answer) has not gone out, and it
    // does not: nothing will answer it, so the batch's next turn comes at once, as after the cancel's
    // time-out, and ends it.
    if (!FComEngine || !FComEngine->WaitsForLinkGrant())
        return;
    FComEngine->LastFrameDiscard();
    const uint32_t run = FRunStamp;
    QMetaObject::invokeMethod(
        &FReportContext,
        [this, run] {
            if (run == FRunStamp && FSingleBatch.FOneDeviceCmdInProgress && FSingleBatch.FEndsForClose)
                SingleBatchCancelEnd();
        },
        Qt::QueuedConnection);
}

void TBaseHARTNetwork::RestoreRetriesAfterEndForClose()
{
    if (std::exchange(FSingleBatch.FEndsForClose, false))
        SetTransportRetries(SingleBatchTransportRetries);
}

void TBaseHARTNetwork::AskSingleBatchCancel()
{
    if (FSingleBatch.FOneDeviceCmdCancelProgress)
        return;
    const uint32_t run = FRunStamp;
    {
        const TBatchQuestion question(FSingleBatch.FOpenQuestion);
        CallEvent(OnOneDeviceCMDCancel, this, FLastCmdDeviceIndex, static_cast<uint8_t>(FAktCmdBatchCommandNum),
            static_cast<uint8_t>(FAktCmdBatchIndexNum), FSingleBatch.FOneDeviceCmdCancelRequest);
    }
    // A batch the port ended while the question was open has had its end.
    if (FSingleBatch.FOneDeviceCmdCancelRequest && run == FRunStamp && FSingleBatch.FOneDeviceCmdInProgress)
        SingleBatchCancelEnd();
}
