// Recording: one device's recording batch, run over and over, every step reported through
// OnRecordingProgress. In normal mode (0) the recording owns the network. In silent background mode (1)
// it runs only while the network is otherwise idle: the other operations make it yield
// (SuspendRecording), and an idle checker resumes it from step 0 once the network has been idle for the
// suspend time. A failed step drops the rest of its group for that cycle; the recording goes on.
//
// The idle checker counts on the program's clock (TClockTimer).

#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "platform/SysUtils.h"
#include "transport/TComEngine.h"

#include <QCoreApplication>

namespace {


const char* const SilentStartText = "Start recording (Silent Backgroung Mode)... [Device: %0.2x.%0.2x.%0.6x]";
const char* const NormalStartText = "Start recording (Normal Mode)... [Device: %0.2x.%0.2x.%0.6x]";
const char* const SilentWaitText
    = "Start recording (Silent Backgroung Mode) - Wait start date! [Device: %0.2x.%0.2x.%0.6x]";
const char* const NormalWaitText = "Start recording (Normal Mode) - Wait start date! [Device: %0.2x.%0.2x.%0.6x]";
const char* const SilentTriggeredText
    = "Start recording (Silent Backgroung Mode) - Timer triggered! [Device: %0.2x.%0.2x.%0.6x]";
const char* const NormalTriggeredText = "Start recording (Normal Mode) - Timer triggered! [Device: %0.2x.%0.2x.%0.6x]";
const char* const SilentEndText = "End recording (Silent Background mode). [Device: %0.2x.%0.2x.%0.6x]";
const char* const NormalEndText = "End recording (Normal mode). [Device: %0.2x.%0.2x.%0.6x]";

constexpr int SilentMode = 1;
constexpr int NormalMode = 0;

bool IsRecordingState(TSystemStatus State)
{
    return State == TSystemStatus::sys_stat_RecordingNormalMode || State == TSystemStatus::sys_stat_RecordingSilentMode;
}

// Another operation holds the line. The silent recording's own state does not count: it stays in place
// while a modal window holds the recording back without running anything.
bool IsBusyForRecording(TSystemStatus State)
{
    return State != TSystemStatus::sys_stat_IDLE && State != TSystemStatus::sys_stat_RecordingSilentMode;
}

bool IsRunningStatus(TRecordingStatusIn Status)
{
    using S = TRecordingStatusIn;
    return Status == S::rstatus_NormalNow || Status == S::rstatus_NormalStartAtTime || Status == S::rstatus_SilentNow
        || Status == S::rstatus_SilentStartAtTime;
}

} // namespace

QString TBaseHARTNetwork::RecordingDeviceText(const QString& Pattern) const
{
    const THART_Generic* engine = GetDevice(FRecordingDevIndexID);
    if (!engine)
        return Format(Pattern, { 0, 0, 0 });
    const TDeviceIdentData* id = engine->DeviceIdentData();
    return Format(Pattern, { id->GetFactoryID(), id->GetTypeID(), int64_t { id->GetDevID() } });
}

void TBaseHARTNetwork::ReportRecordingProgress(int Command, TRecordingState State)
{
    FRecordingState = State;
    CallEvent(OnRecordingProgress, this, FRecordingDevIndexID, Command, State, FRecordingMode);
}

void TBaseHARTNetwork::InstallRecordingHandlers()
{
    InstallHandlers([this](const QByteArray& Buffer) { RecordingReceived(Buffer); },
        [this](const QString& Text, TComErrorKind Kind) { RecordingError(Text, Kind); },
        [this](const QString& Text) { RecordingSendError(Text); });
    SetTransportRetries(FRecordingMaxErrRetry);
}

// ---- Preparing and starting ----

bool TBaseHARTNetwork::PrepareRecording(int mode, int options, int device)
{
    THARTDeviceObject* object = GetDevice_(device);
    if (FRecordingProgress || !object || !object->IsDeviceHasRecordingMode() || !object->DeviceHARTEngine())
        return false;
    StopAutoRepeat();
    FRecordingState = TRecordingState::rec_stat_NotDefined;
    FRecordingStatus = TRecordingStatusIn::rstatus_NotDefined;
    FRecordingStatusBeforeSuspend = TRecordingStatusIn::rstatus_NotDefined;
    FRecordingMode = mode;
    FRecordingOptions = options;
    FRecordingDevIndexID = device;
    FRecordingCmdIndex = 0;
    FRecordingStopRequest = false;
    FRecordingFirstCycleEnd = false;
    FRecordingSuspended = false;
    FRecordingProgressReally = false;
    THART_Generic* engine = object->DeviceHARTEngine();
    engine->PrepareRecordingCMDBatch(mode, options);
    FRecordingCmdList->Clear();
    for (const TBatchListItem& step : engine->BatchList())
        FRecordingCmdList->AddNewCmdItem()->SetStep(step);
    engine->ClearBatchList();
    if (FRecordingCmdList->Count() == 0 || (mode != NormalMode && mode != SilentMode)) {
        FRecordingCmdList->Clear();
        return false;
    }
    if (mode == NormalMode) {
        if (!RecordingPreCheck()) {
            FRecordingCmdList->Clear();
            return false;
        }
        InstallRecordingHandlers();
    }
    FRecordingProgress = true;
    return true;
}

// The control steps at the current step decide before a run: 1 and 2 move on, anything else (or a move
// past the end) means the recording cannot run.
bool TBaseHARTNetwork::RecordingPreCheck()
{
    TBatchWalkPolicy walk = RecordingWalkPolicy();
    return TBatchWalker(walk).PreCheck();
}

bool TBaseHARTNetwork::StartRecordingNow(int aRecordingMode, int aRecordingOptions, int aDevIndexID)
{
    if (FRecordingProgress)
        return true;
    if (!PrepareRecording(aRecordingMode, aRecordingOptions, aDevIndexID))
        return false;
    if (aRecordingMode == SilentMode)
        StartSilentRecording(TRecordingStatusIn::rstatus_SilentNow, QString::fromLatin1(SilentStartText));
    else
        StartNormalRecording(TRecordingStatusIn::rstatus_NormalNow, QString::fromLatin1(NormalStartText));
    return true;
}

bool TBaseHARTNetwork::StartRecordingAndWaitStartTrigger(int aRecordingMode, int aRecordingOptions, int aDevIndexID)
{
    if (FRecordingProgress)
        return true;
    if (!PrepareRecording(aRecordingMode, aRecordingOptions, aDevIndexID))
        return false;
    if (aRecordingMode == SilentMode) {
        FRecordingStatus = TRecordingStatusIn::rstatus_SilentWaitStartTime;
        AddLog(QStringLiteral("SYS"), RecordingDeviceText(QString::fromLatin1(SilentWaitText)));
        CallEvent(OnRecordingStartButWaitStartTriggerSignal, this, aRecordingMode);
        ReportRecordingProgress(0, TRecordingState::rec_stat_SilentModeWaitStartTrigger);
        return true;
    }
    FRecordingStatus = TRecordingStatusIn::rstatus_NormalWaitStartTime;
    // The network is held for the recording while it waits.
    SetSystemStatus(TSystemStatus::sys_stat_RecordingNormalMode);
    AddLog(QStringLiteral("SYS"), RecordingDeviceText(QString::fromLatin1(NormalWaitText)));
    CallEvent(OnRecordingStartButWaitStartTriggerSignal, this, aRecordingMode);
    ReportRecordingProgress(0, TRecordingState::rec_stat_NormalModeWaitStartTrigger);
    return true;
}

bool TBaseHARTNetwork::StartRecordingStartTrigger(int aDevIndexID)
{
    using R = TRecordingState;
    const bool waiting = FRecordingState == R::rec_stat_NormalModeWaitStartTrigger
        || FRecordingState == R::rec_stat_SilentModeWaitStartTrigger || FRecordingState == R::rec_stat_Suspended;
    if (FRecordingProgress && FRecordingDevIndexID == aDevIndexID && waiting) {
        if (FRecordingMode == SilentMode)
            StartSilentRecording(
                TRecordingStatusIn::rstatus_SilentStartAtTime, QString::fromLatin1(SilentTriggeredText));
        else
            StartNormalRecording(
                TRecordingStatusIn::rstatus_NormalStartAtTime, QString::fromLatin1(NormalTriggeredText));
        return true;
    }
    if (FRecordingProgress)
        RecordingEnd(false);
    return false;
}

void TBaseHARTNetwork::StartSilentRecording(TRecordingStatusIn Status, const QString& LogText)
{
    FRecordingStatus = Status;
    ReportRecordingProgress(0, TRecordingState::rec_stat_StartSilentBackgroundMode);
    AddLog(QStringLiteral("SYS"), RecordingDeviceText(LogText));
    CallEvent(OnRecordingStart, this, FRecordingMode);
    if (!FRecordingProgress || !FRecordingEnabledSuspendMode)
        return;
    if (IsBusyForRecording(FSystemStatus) || FRecordingSuspended) {
        // It waits for the line; the idle checker lets it run once the network is idle.
        FRecordingSuspended = true;
        FRecordingStatusBeforeSuspend = FRecordingStatus;
        FRecordingStatus = TRecordingStatusIn::rstatus_Suspended;
        ReportRecordingProgress(0, TRecordingState::rec_stat_Suspended);
        if (!FAutoStartIDLECheckTimerTempDisabled)
            StartRecordingIdleChecker();
        return;
    }
    SetSystemStatus(TSystemStatus::sys_stat_RecordingSilentMode);
    FRecordingCmdIndex = 0;
    RecordingRun();
}

void TBaseHARTNetwork::StartNormalRecording(TRecordingStatusIn Status, const QString& LogText)
{
    FRecordingStatus = Status;
    ReportRecordingProgress(0, TRecordingState::rec_stat_StartNormalMode);
    ++FRunStamp;
    FRemoteCancelReplyPending = false;
    InstallRecordingHandlers();
    SetSystemStatus(TSystemStatus::sys_stat_RecordingNormalMode);
    AddLog(QStringLiteral("SYS"), RecordingDeviceText(LogText));
    CallEvent(OnRecordingStart, this, FRecordingMode);
    if (FRecordingProgress)
        RecordingEvaluate();
}

void TBaseHARTNetwork::RecordingRun()
{
    ++FRunStamp;
    FRemoteCancelReplyPending = false;
    InstallRecordingHandlers();
    if (!RecordingPreCheck()) {
        FRecordingCmdList->Clear();
        RecordingEnd(false);
        return;
    }
    if (FRecordingStopRequest) {
        RecordingEnd(false);
        return;
    }
    RecordingEvaluate();
}

// ---- The walk ----

void TBaseHARTNetwork::RecordingAdvance()
{
    TBatchWalkPolicy walk = RecordingWalkPolicy();
    TBatchWalker(walk).Advance();
}

// A failed command drops the rest of its group for this cycle.
void TBaseHARTNetwork::RecordingAfterError()
{
    TBatchWalkPolicy walk = RecordingWalkPolicy();
    TBatchWalker(walk).SkipGroup();
}

void TBaseHARTNetwork::RecordingEvaluate()
{
    TBatchWalkPolicy walk = RecordingWalkPolicy();
    TBatchWalker(walk).Evaluate();
}

// ---- Replies and failures ----

void TBaseHARTNetwork::RecordingReceived(const QByteArray& Buffer)
{
    THART_Generic* engine = GetDevice(FRecordingDevIndexID);
    // A recording that has sent nothing since it started or resumed awaits no reply: what comes is late.
    if (!FRecordingProgress || !FRecordingProgressReally || !engine)
        return;
    if (FRecordingMode == NormalMode && FCountTxRxWhileRecordingOn)
        engine->IncRxCount();
    const TComError r = engine->Process(Buffer);
    LogAnswer(engine, r);
    const TSystemStatus state = FSystemStatus;
    auto* maker = dynamic_cast<THART_VtlGeneric*>(engine);
    const bool busy236 = !maker && ReplyBusyInManualMenu(engine);
    if ((maker && maker->DeviceIsManualMode()) || busy236) {
        RecordingEnd(true);
        CallEvent(OnRecordingError, this,
            QCoreApplication::translate("TBaseHARTNetwork", TBaseHARTNetwork::ManualMenuLockText));
        CallEvent(OnDeviceFrameError, this, engine, state);
        return;
    }
    const auto stillRunning = [this] { return FRecordingProgress && !FRecordingSuspended; };
    if (r == TComError::cerr_OK) {
        ReportRecordingProgress(engine->CmdReceived(), TRecordingState::rec_stat_CmdAnswer);
        CallEvent(OnDeviceChanged, this, engine, state);
        if (!stillRunning())
            return;
        if (FRecordingStopRequest)
            RecordingEnd(false);
        else
            RecordingAdvance();
        return;
    }
    ReportRecordingProgress(engine->CmdReceived(), TRecordingState::rec_stat_CmdAnswerButError);
    CallEvent(OnDeviceFrameError, this, engine, state);
    if (!stillRunning())
        return;
    const bool damaged = r == TComError::cerr_FRAMEERROR && ReplyGarbledOrCommError(engine);
    if (FRecordingStopRequest)
        RecordingEnd(false);
    else if (damaged && TransportReSendNum() < FRecordingReSendMaxRetryNum)
        TransportReSendLastFrame();
    else
        RecordingAfterError();
}

void TBaseHARTNetwork::RecordingError(const QString& Text, TComErrorKind Kind)
{
    const THART_Generic* engine = GetDevice(FRecordingDevIndexID);
    if (!FRecordingProgress || !FRecordingProgressReally || !engine)
        return;
    ReportRecordingProgress(engine->CmdTransmitted(),
        Kind == TComErrorKind::NoAnswer ? TRecordingState::rec_stat_CmdNoAnswer
                                                        : TRecordingState::rec_stat_CmdError);
    if (!FRecordingProgress || FRecordingSuspended)
        return;
    if (FRecordingStopRequest)
        RecordingEnd(false);
    else
        RecordingAfterError();
}

void TBaseHARTNetwork::RecordingSendError(const QString& Text)
{
    if (!FRecordingProgress)
        return;
    const int device = FRecordingDevIndexID;
    const int mode = FRecordingMode;
    RecordingEnd(false);
    FRecordingState = TRecordingState::rec_stat_CmdError;
    CallEvent(OnRecordingProgress, this, device, 0, TRecordingState::rec_stat_CmdError, mode);
    CallEvent(OnRecordingError, this, Text);
}

// ---- Yielding (silent mode) ----

void TBaseHARTNetwork::ReleaseRecordingLine()
{
    if (FComEngine) {
        FComEngine->LastFrameDiscard();
        FComEngine->OnComStateChanged = nullptr;
    }
    InstallSingleBatchHandlers();
    SetTransportRetries(1);
    FRecordingProgressReally = false;
}

void TBaseHARTNetwork::SuspendRecording(bool RestartIdleChecker)
{
    if (!FRecordingProgress || FRecordingMode != SilentMode || !FRecordingEnabledSuspendMode || FRecordingSuspended
        || FRecordingStopRequest)
        return;
    if (FRecordingProgressReally)
        ReleaseRecordingLine();
    FRecordingSuspended = true;
    if (IsRunningStatus(FRecordingStatus)) {
        FRecordingStatusBeforeSuspend = FRecordingStatus;
        FRecordingStatus = TRecordingStatusIn::rstatus_Suspended;
    }
    ReportRecordingProgress(0, TRecordingState::rec_stat_Suspended);
    if (RestartIdleChecker) {
        StartRecordingIdleChecker();
    } else {
        // A modal device window: the recording waits until the window has closed.
        StopRecordingIdleChecker();
        FAutoStartIDLECheckTimerTempDisabled = true;
    }
}

void TBaseHARTNetwork::StartRecordingIdleChecker()
{
    if (FRecordingIDLECheckerTimer.IsRunning() || !FRecordingProgress || FRecordingStopRequest
        || !FRecordingEnabledSuspendMode)
        return;
    FRecordingAktSuspendReTime = FRecordingSuspendReTime;
    FRecordingIDLECheckerTimer.Start();
    CallEvent(OnRecordingIDLECheckerProgress, this, static_cast<int>(FRecordingAktSuspendReTime));
}

void TBaseHARTNetwork::StopRecordingIdleChecker()
{
    if (!FRecordingIDLECheckerTimer.IsRunning())
        return;
    FRecordingIDLECheckerTimer.Stop();
    CallEvent(OnRecordingIDLECheckerProgress, this, -1);
}

void TBaseHARTNetwork::RecordingIdleTick()
{
    if (!FRecordingProgress || FRecordingMode != SilentMode || FRecordingStopRequest) {
        StopRecordingIdleChecker();
        return;
    }
    if (FRecordingAktSuspendReTime > 0)
        --FRecordingAktSuspendReTime;
    CallEvent(OnRecordingIDLECheckerProgress, this, static_cast<int>(FRecordingAktSuspendReTime));
    if (FRecordingAktSuspendReTime > 0)
        return;
    StopRecordingIdleChecker();
    if (IsBusyForRecording(FSystemStatus))
        StartRecordingIdleChecker();
    else
        ResumeRecording();
}

void TBaseHARTNetwork::ResumeRecording()
{
    FAutoStartIDLECheckTimerTempDisabled = false;
    if (!FRecordingProgress || !FRecordingSuspended || FRecordingStatus != TRecordingStatusIn::rstatus_Suspended)
        return;
    StopRecordingIdleChecker();
    if (FRecordingStopRequest) {
        RecordingEnd(false);
        return;
    }
    // Still busy: it stays suspended, so that the idle checker can resume it later.
    if (IsBusyForRecording(FSystemStatus)) {
        StartRecordingIdleChecker();
        return;
    }
    FRecordingSuspended = false;
    FRecordingStatus = FRecordingStatusBeforeSuspend;
    FRecordingCmdIndex = 0;
    SetSystemStatus(TSystemStatus::sys_stat_RecordingSilentMode);
    RecordingRun();
}

void TBaseHARTNetwork::StartRecordingIdleCheckerWhenIdle()
{
    if (FRecordingProgress && FRecordingEnabledSuspendMode && !FAutoStartIDLECheckTimerTempDisabled)
        StartRecordingIdleChecker();
}

bool TBaseHARTNetwork::CountsRecordingTransmissions() const
{
    return FRecordingProgress && FRecordingMode == NormalMode && FCountTxRxWhileRecordingOn
        && IsRecordingState(FSystemStatus);
}

// ---- Stop and end ----

void TBaseHARTNetwork::StopRecording(int aDevIndexID, bool aStopImmediately)
{
    if (!FRecordingProgress || (aDevIndexID != -1 && aDevIndexID != FRecordingDevIndexID))
        return;
    FRecordingStopRequest = true;
    // With no request out there is no reply to end at.
    const bool awaitingReply = FRecordingProgressReally && !FRecordingSuspended;
    if ((aStopImmediately && (FRecordingMode == SilentMode || FRecordingSuspended)) || !awaitingReply) {
        RecordingEnd(false);
        return;
    }
    StartCancelTimeOut(FTimeOutTimer_TimeOutValue);
}

void TBaseHARTNetwork::StopRecording()
{
    if (!FRecordingProgress)
        return;
    if (FRecordingProgressReally && !FRecordingSuspended && FComEngine)
        FComEngine->LastFrameDiscard();
    RecordingEnd(false);
}

void TBaseHARTNetwork::RecordingEnd(bool Error)
{
    if (!FRecordingProgress)
        return;
    StopCancelTimeOut();
    StopRecordingIdleChecker();
    THART_Generic* engine = GetDevice(FRecordingDevIndexID);
    ReportRecordingProgress(engine ? engine->CmdTransmitted() : 0, TRecordingState::rec_stat_IDLE);
    AddLog(QStringLiteral("SYS"),
        RecordingDeviceText(QString::fromLatin1(FRecordingMode == SilentMode ? SilentEndText : NormalEndText)));
    if (FRecordingMode == SilentMode) {
        if (!FRecordingSuspended && FRecordingEnabledSuspendMode && FRecordingProgressReally)
            ReleaseRecordingLine();
        FRecordingCmdList->Clear();
    } else {
        FRecordingCmdList->Clear();
        InstallSingleBatchHandlers();
        SetTransportRetries(1);
        if (Error && engine)
            CancelRemoteModeAfterEnd(engine);
    }
    FRecordingStatus = TRecordingStatusIn::rstatus_IDLE;
    FRecordingStatusBeforeSuspend = TRecordingStatusIn::rstatus_IDLE;
    FRecordingMode = 0;
    FRecordingOptions = 0;
    FRecordingProgress = false;
    FRecordingProgressReally = false;
    FRecordingDevIndexID = 0;
    FRecordingCmdIndex = 0;
    FRecordingStopRequest = false;
    FRecordingFirstCycleEnd = false;
    FRecordingSuspended = false;
    FAutoStartIDLECheckTimerTempDisabled = false;
    CallEvent(OnRecordingStop, this, Error);
    if (IsRecordingState(FSystemStatus))
        SetSystemStatus(TSystemStatus::sys_stat_IDLE);
}
