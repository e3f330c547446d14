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

// The patterns below are filled by RecordingDeviceText with the same three values in this order:
// factory ID, type ID, device ID. A changed text must keep its three placeholders and their order.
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

// These are the values callers pass as aRecordingMode and that FRecordingMode holds. RecordingEnd
// sets the mode back to 0, which equals NormalMode, so the mode means something only while
// FRecordingProgress is set.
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

// The waiting and suspended statuses are left out on purpose: SuspendRecording saves and replaces
// only a running status, so a recording still waiting for its start trigger keeps that status
// through a suspension.
bool IsRunningStatus(TRecordingStatusIn Status)
{
    using S = TRecordingStatusIn;
    return Status == S::rstatus_NormalNow || Status == S::rstatus_NormalStartAtTime || Status == S::rstatus_SilentNow
        || Status == S::rstatus_SilentStartAtTime;
}

} // namespace

// Without an engine the text shows a device of zeros, so the log line is still written. The device
// comes from FRecordingDevIndexID, so RecordingEnd must log before it resets that index.
QString TBaseHARTNetwork::RecordingDeviceText(const QString& Pattern) const
{
    const THART_Generic* engine = GetDevice(FRecording.FRecordingDevIndexID);
    if (!engine)
        return Format(Pattern, { 0, 0, 0 });
    const TDeviceIdentData* id = engine->DeviceIdentData();
    return Format(Pattern, { id->GetFactoryID(), id->GetTypeID(), int64_t { id->GetDevID() } });
}

// The state is stored before the event, so a handler that reads it sees the new one. A handler may
// also stop or suspend the recording, which is why callers test the flags again before they go on.
void TBaseHARTNetwork::ReportRecordingProgress(int Command, TRecordingState State)
{
    FRecording.FRecordingState = State;
    CallEvent(OnRecordingProgress, this, FRecording.FRecordingDevIndexID, Command, State, FRecording.FRecordingMode);
}

// Takes the transport's replies and failures away from the single-batch handlers.
// ReleaseRecordingLine and the normal-mode end put those handlers back, together with a retry
// count of 1.
void TBaseHARTNetwork::InstallRecordingHandlers()
{
    InstallHandlers([this](const QByteArray& Buffer) { RecordingReceived(Buffer); },
        [this](const QString& Text, TComErrorKind Kind) { RecordingError(Text, Kind); },
        [this](const QString& Text) { RecordingSendError(Text); });
    SetTransportRetries(FRecording.FRecordingMaxErrRetry);
}

// ---- Preparing and starting ----

bool TBaseHARTNetwork::PrepareRecording(int mode, int options, int device)
{
    THARTDeviceObject* object = GetDevice_(device);
    // A refusal here leaves the fields of a recording already in progress untouched, as the resets
    // come after it.
    if (FRecording.FRecordingProgress || !object || !object->IsDeviceHasRecordingMode() || !object->DeviceHARTEngine())
        return false;
    StopAutoRepeat();
    FRecording.FRecordingState = TRecordingState::rec_stat_NotDefined;
    FRecording.FRecordingStatus = TRecordingStatusIn::rstatus_NotDefined;
    FRecording.FRecordingStatusBeforeSuspend = TRecordingStatusIn::rstatus_NotDefined;
    FRecording.FRecordingMode = mode;
    FRecording.FRecordingOptions = options;
    FRecording.FRecordingDevIndexID = device;
    FRecording.FRecordingCmdIndex = 0;
    FRecording.FRecordingStopRequest = false;
    FRecording.FRecordingFirstCycleEnd = false;
    FRecording.FRecordingSuspended = false;
    FRecording.FRecordingProgressReally = false;
    THART_Generic* engine = object->DeviceHARTEngine();
    // The engine builds the steps in its own batch list. They go over to FRecordingCmdList and the
    // engine's list is emptied, because single batches use that same list while a silent recording
    // is suspended.
    engine->PrepareRecordingCMDBatch(mode, options);
    FRecording.FRecordingCmdList->Clear();
    for (const TBatchListItem& step : engine->BatchList())
        FRecording.FRecordingCmdList->AddNewCmdItem()->SetStep(step);
    engine->ClearBatchList();
    // An empty batch or a mode other than 0 and 1 is refused. FRecordingProgress is still false at
    // this point, so the values set above start nothing.
    if (FRecording.FRecordingCmdList->Count() == 0 || (mode != NormalMode && mode != SilentMode)) {
        FRecording.FRecordingCmdList->Clear();
        return false;
    }
    if (mode == NormalMode) {
        // Normal mode checks its control steps now, so that a batch that cannot run makes the
        // start itself return false. Silent mode leaves the check to RecordingRun, which repeats
        // it at the start and after every resume.
        if (!RecordingPreCheck()) {
            FRecording.FRecordingCmdList->Clear();
            return false;
        }
        InstallRecordingHandlers();
    }
    // Set last, so that the failures above leave no recording in progress. The handlers, the idle
    // checker and the stop methods all test this flag first.
    FRecording.FRecordingProgress = true;
    return true;
}

// The control steps at the current step decide before a run: 1 and 2 move on, anything else (or a move
// past the end) means the recording cannot run.
bool TBaseHARTNetwork::RecordingPreCheck()
{
    TBatchWalkPolicy walk = RecordingWalkPolicy();
    return TBatchWalker(walk).PreCheck();
}

// Returns true also when a recording is already in progress, whatever its device or mode; the
// arguments are then ignored.
bool TBaseHARTNetwork::StartRecordingNow(int aRecordingMode, int aRecordingOptions, int aDevIndexID)
{
    if (FRecording.FRecordingProgress)
        return true;
    if (!PrepareRecording(aRecordingMode, aRecordingOptions, aDevIndexID))
        return false;
    if (aRecordingMode == SilentMode)
        StartSilentRecording(TRecordingStatusIn::rstatus_SilentNow, QString::fromLatin1(SilentStartText));
    else
        StartNormalRecording(TRecordingStatusIn::rstatus_NormalNow, QString::fromLatin1(NormalStartText));
    // True says that the start was made, not that the recording still runs: an event handler, or
    // the pre-check in RecordingRun, may have ended it by now.
    return true;
}

// Prepares the batch like StartRecordingNow but sends nothing; StartRecordingStartTrigger begins
// the run later. As there, a recording already in progress gives true and the arguments are
// ignored.
bool TBaseHARTNetwork::StartRecordingAndWaitStartTrigger(int aRecordingMode, int aRecordingOptions, int aDevIndexID)
{
    if (FRecording.FRecordingProgress)
        return true;
    if (!PrepareRecording(aRecordingMode, aRecordingOptions, aDevIndexID))
        return false;
    // A silent recording leaves FSystemStatus alone while it waits, so other operations can use
    // the network until the trigger comes.
    if (aRecordingMode == SilentMode) {
        FRecording.FRecordingStatus = TRecordingStatusIn::rstatus_SilentWaitStartTime;
        AddLog(QStringLiteral("SYS"), RecordingDeviceText(QString::fromLatin1(SilentWaitText)));
        CallEvent(OnRecordingStartButWaitStartTriggerSignal, this, aRecordingMode);
        ReportRecordingProgress(0, TRecordingState::rec_stat_SilentModeWaitStartTrigger);
        return true;
    }
    FRecording.FRecordingStatus = TRecordingStatusIn::rstatus_NormalWaitStartTime;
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
    // Suspended counts as waiting, because an operation started before the trigger makes
    // SuspendRecording report that state over the waiting one.
    const bool waiting = FRecording.FRecordingState == R::rec_stat_NormalModeWaitStartTrigger
        || FRecording.FRecordingState == R::rec_stat_SilentModeWaitStartTrigger
        || FRecording.FRecordingState == R::rec_stat_Suspended;
    if (FRecording.FRecordingProgress && FRecording.FRecordingDevIndexID == aDevIndexID && waiting) {
        if (FRecording.FRecordingMode == SilentMode)
            StartSilentRecording(
                TRecordingStatusIn::rstatus_SilentStartAtTime, QString::fromLatin1(SilentTriggeredText));
        else
            StartNormalRecording(
                TRecordingStatusIn::rstatus_NormalStartAtTime, QString::fromLatin1(NormalTriggeredText));
        return true;
    }
    // A trigger that does not fit ends the recording in progress. With a recording waiting on
    // device 2, a trigger for device 3 ends it and returns false.
    if (FRecording.FRecordingProgress)
        RecordingEnd(false);
    return false;
}

// Shared by the immediate and the triggered start. It either takes the line at once or parks the
// recording as suspended, and ResumeRecording then does the first run.
void TBaseHARTNetwork::StartSilentRecording(TRecordingStatusIn Status, const QString& LogText)
{
    FRecording.FRecordingStatus = Status;
    ReportRecordingProgress(0, TRecordingState::rec_stat_StartSilentBackgroundMode);
    AddLog(QStringLiteral("SYS"), RecordingDeviceText(LogText));
    CallEvent(OnRecordingStart, this, FRecording.FRecordingMode);
    // The progress and start handlers have just run and may have ended the recording, so the flag
    // is read again before the line is touched.
    if (!FRecording.FRecordingProgress || !FRecording.FRecordingEnabledSuspendMode)
        return;
    if (IsBusyForRecording(FSystemStatus) || FRecording.FRecordingSuspended) {
        // It waits for the line; the idle checker lets it run once the network is idle.
        FRecording.FRecordingSuspended = true;
        // Kept so that ResumeRecording can restore whether the recording was started at once or by
        // a trigger.
        FRecording.FRecordingStatusBeforeSuspend = FRecording.FRecordingStatus;
        FRecording.FRecordingStatus = TRecordingStatusIn::rstatus_Suspended;
        ReportRecordingProgress(0, TRecordingState::rec_stat_Suspended);
        // While a modal device window is open the checker stays off; ResumeRecording clears this
        // flag.
        if (!FRecording.FAutoStartIDLECheckTimerTempDisabled)
            StartRecordingIdleChecker();
        return;
    }
    // The status must leave IDLE before the first request: SendDeviceFrame opens a one-command
    // batch of its own, with the single-batch handlers, when it finds the network idle.
    SetSystemStatus(TSystemStatus::sys_stat_RecordingSilentMode);
    FRecording.FRecordingCmdIndex = 0;
    RecordingRun();
}

void TBaseHARTNetwork::StartNormalRecording(TRecordingStatusIn Status, const QString& LogText)
{
    FRecording.FRecordingStatus = Status;
    ReportRecordingProgress(0, TRecordingState::rec_stat_StartNormalMode);
    TakeLine();
    InstallRecordingHandlers();
    SetSystemStatus(TSystemStatus::sys_stat_RecordingNormalMode);
    AddLog(QStringLiteral("SYS"), RecordingDeviceText(LogText));
    CallEvent(OnRecordingStart, this, FRecording.FRecordingMode);
    // PrepareRecording has already made the pre-check, so the walk is evaluated from the step
    // where that check left the index. The index is therefore not reset here.
    if (FRecording.FRecordingProgress)
        RecordingEvaluate();
}

// Silent mode's way onto the line, for the first run and for each resume. Both callers set the
// silent system status and step 0 beforehand.
void TBaseHARTNetwork::RecordingRun()
{
    TakeLine();
    InstallRecordingHandlers();
    if (!RecordingPreCheck()) {
        FRecording.FRecordingCmdList->Clear();
        RecordingEnd(false);
        return;
    }
    if (FRecording.FRecordingStopRequest) {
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

// Begins the walk at the current step. After a reply or a failure the walk goes on through
// RecordingAdvance or RecordingAfterError instead.
void TBaseHARTNetwork::RecordingEvaluate()
{
    TBatchWalkPolicy walk = RecordingWalkPolicy();
    TBatchWalker(walk).Evaluate();
}

// ---- Replies and failures ----

void TBaseHARTNetwork::RecordingReceived(const QByteArray& Buffer)
{
    THART_Generic* engine = GetDevice(FRecording.FRecordingDevIndexID);
    // A recording that has sent nothing since it started or resumed awaits no reply: what comes is late.
    if (!FRecording.FRecordingProgress || !FRecording.FRecordingProgressReally || !engine)
        return;
    // Counts the received side in normal mode only; CountsRecordingTransmissions sets the matching
    // condition for the requests sent.
    if (FRecording.FRecordingMode == NormalMode && FRecording.FCountTxRxWhileRecordingOn)
        engine->IncRxCount();
    const TComError r = engine->Process(Buffer);
    AnswerTaken(engine, r);
    // Taken before any handler or RecordingEnd can change it, so the events below name the status
    // in which the reply arrived. After RecordingEnd, FSystemStatus may already be IDLE.
    const TSystemStatus state = FSystemStatus;
    auto* maker = dynamic_cast<THART_VtlGeneric*>(engine);
    // The busy reply is examined only for engines that are not THART_VtlGeneric; those report the
    // manual menu through DeviceIsManualMode.
    const bool busy236 = !maker && ReplyBusyInManualMenu(engine);
    if ((maker && maker->DeviceIsManualMode()) || busy236) {
        // The recording ends before the two error events, so their handlers find it over and the
        // system status released.
        RecordingEnd(true);
        CallEvent(OnRecordingError, this,
            QCoreApplication::translate("TBaseHARTNetwork", TBaseHARTNetwork::ManualMenuLockText));
        CallEvent(OnDeviceFrameError, this, engine, state);
        return;
    }
    // Asked after the events, since a handler may have stopped or suspended the recording. Walking
    // on then would send a request on a line that now belongs to another operation.
    const auto stillRunning = [this] { return FRecording.FRecordingProgress && !FRecording.FRecordingSuspended; };
    if (r == TComError::cerr_OK) {
        ReportRecordingProgress(engine->CmdReceived(), TRecordingState::rec_stat_CmdAnswer);
        CallEvent(OnDeviceChanged, this, engine, state);
        if (!stillRunning())
            return;
        if (FRecording.FRecordingStopRequest)
            RecordingEnd(false);
        else
            RecordingAdvance();
        return;
    }
    ReportRecordingProgress(engine->CmdReceived(), TRecordingState::rec_stat_CmdAnswerButError);
    CallEvent(OnDeviceFrameError, this, engine, state);
    if (!stillRunning())
        return;
    // Only a damaged frame is worth sending again; a reply in which the device refuses the command
    // goes straight to RecordingAfterError. With a limit of 2, resend counts 0 and 1 send the
    // frame again, and at 2 the rest of the group is dropped.
    const bool damaged = r == TComError::cerr_FRAMEERROR && ReplyGarbledOrCommError(engine);
    if (FRecording.FRecordingStopRequest)
        RecordingEnd(false);
    else if (damaged && TransportReSendNum() < FRecording.FRecordingReSendMaxRetryNum)
        TransportReSendLastFrame();
    else
        RecordingAfterError();
}

// Nothing is sent again here: the transport got its own retry count in InstallRecordingHandlers.
// The failure is reported through the progress state and Text is not passed on, as the recording
// continues.
void TBaseHARTNetwork::RecordingError(const QString& Text, TComErrorKind Kind)
{
    const THART_Generic* engine = GetDevice(FRecording.FRecordingDevIndexID);
    if (!FRecording.FRecordingProgress || !FRecording.FRecordingProgressReally || !engine)
        return;
    // With no usable reply, the command reported is the one sent, not one received.
    ReportRecordingProgress(engine->CmdTransmitted(),
        Kind == TComErrorKind::NoAnswer ? TRecordingState::rec_stat_CmdNoAnswer : TRecordingState::rec_stat_CmdError);
    if (!FRecording.FRecordingProgress || FRecording.FRecordingSuspended)
        return;
    if (FRecording.FRecordingStopRequest)
        RecordingEnd(false);
    else
        RecordingAfterError();
}

// Unlike a missing answer, a failed send ends the whole recording, not just the current group.
void TBaseHARTNetwork::RecordingSendError(const QString& Text)
{
    if (!FRecording.FRecordingProgress)
        return;
    // Saved first, because RecordingEnd resets both to 0 and the error report below must still
    // name the recording's device and mode.
    const int device = FRecording.FRecordingDevIndexID;
    const int mode = FRecording.FRecordingMode;
    RecordingEnd(false);
    // RecordingEnd has just reported IDLE; the error state replaces it, so that the last state
    // shown tells why the recording stopped.
    FRecording.FRecordingState = TRecordingState::rec_stat_CmdError;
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
    // From here RecordingReceived and RecordingError ignore whatever still arrives for the request
    // that was given up.
    FRecording.FRecordingProgressReally = false;
}

// Called before another operation takes the line. It does nothing in normal mode, when the
// recording is already suspended, or when a stop is requested, since that recording is about to
// end.
void TBaseHARTNetwork::SuspendRecording(bool RestartIdleChecker)
{
    if (!FRecording.FRecordingProgress || FRecording.FRecordingMode != SilentMode
        || !FRecording.FRecordingEnabledSuspendMode || FRecording.FRecordingSuspended
        || FRecording.FRecordingStopRequest)
        return;
    // The line is given back only if the recording has used it; one still waiting for its trigger
    // has no request or handlers of its own to withdraw.
    if (FRecording.FRecordingProgressReally)
        ReleaseRecordingLine();
    FRecording.FRecordingSuspended = true;
    if (IsRunningStatus(FRecording.FRecordingStatus)) {
        FRecording.FRecordingStatusBeforeSuspend = FRecording.FRecordingStatus;
        FRecording.FRecordingStatus = TRecordingStatusIn::rstatus_Suspended;
    }
    ReportRecordingProgress(0, TRecordingState::rec_stat_Suspended);
    if (RestartIdleChecker) {
        StartRecordingIdleChecker();
    } else {
        // A modal device window: the recording waits until the window has closed.
        StopRecordingIdleChecker();
        // Keeps StartRecordingIdleCheckerWhenIdle and StartSilentRecording from starting the
        // checker behind the open window. ResumeRecording or RecordingEnd clears it.
        FRecording.FAutoStartIDLECheckTimerTempDisabled = true;
    }
}

// A countdown already running is left as it is, so repeated calls do not prolong the wait.
void TBaseHARTNetwork::StartRecordingIdleChecker()
{
    if (FRecordingIDLECheckerTimer.IsRunning() || !FRecording.FRecordingProgress || FRecording.FRecordingStopRequest
        || !FRecording.FRecordingEnabledSuspendMode)
        return;
    FRecording.FRecordingAktSuspendReTime = FRecording.FRecordingSuspendReTime;
    FRecordingIDLECheckerTimer.Start();
    CallEvent(OnRecordingIDLECheckerProgress, this, static_cast<int>(FRecording.FRecordingAktSuspendReTime));
}

// The event value -1 means that no countdown is running, as distinct from 0, the last value of one
// that ran out.
void TBaseHARTNetwork::StopRecordingIdleChecker()
{
    if (!FRecordingIDLECheckerTimer.IsRunning())
        return;
    FRecordingIDLECheckerTimer.Stop();
    CallEvent(OnRecordingIDLECheckerProgress, this, -1);
}

// One step of the countdown. With a suspend time of 3, the start reports 3, the ticks report 2, 1
// and 0, then the stop reports -1 and the recording resumes if the network is not busy.
void TBaseHARTNetwork::RecordingIdleTick()
{
    if (!FRecording.FRecordingProgress || FRecording.FRecordingMode != SilentMode || FRecording.FRecordingStopRequest) {
        StopRecordingIdleChecker();
        return;
    }
    if (FRecording.FRecordingAktSuspendReTime > 0)
        --FRecording.FRecordingAktSuspendReTime;
    CallEvent(OnRecordingIDLECheckerProgress, this, static_cast<int>(FRecording.FRecordingAktSuspendReTime));
    if (FRecording.FRecordingAktSuspendReTime > 0)
        return;
    // The timer must be stopped before the restart below, because StartRecordingIdleChecker
    // returns at once while it runs. A busy network thus gets a full new countdown.
    StopRecordingIdleChecker();
    if (IsBusyForRecording(FSystemStatus))
        StartRecordingIdleChecker();
    else
        ResumeRecording();
}

void TBaseHARTNetwork::ResumeRecording()
{
    FRecording.FAutoStartIDLECheckTimerTempDisabled = false;
    // A recording that was suspended while waiting for its trigger still has its waiting status
    // and is turned back here. It stays marked as suspended, and StartSilentRecording deals with
    // that once the trigger arrives.
    if (!FRecording.FRecordingProgress || !FRecording.FRecordingSuspended
        || FRecording.FRecordingStatus != TRecordingStatusIn::rstatus_Suspended)
        return;
    StopRecordingIdleChecker();
    if (FRecording.FRecordingStopRequest) {
        RecordingEnd(false);
        return;
    }
    // Still busy: it stays suspended, so that the idle checker can resume it later.
    if (IsBusyForRecording(FSystemStatus)) {
        StartRecordingIdleChecker();
        return;
    }
    FRecording.FRecordingSuspended = false;
    FRecording.FRecordingStatus = FRecording.FRecordingStatusBeforeSuspend;
    // The interrupted cycle is not continued: its remaining steps are dropped and the batch begins
    // again at the first step.
    FRecording.FRecordingCmdIndex = 0;
    SetSystemStatus(TSystemStatus::sys_stat_RecordingSilentMode);
    RecordingRun();
}

// For use when the network falls idle. Unlike a direct call of StartRecordingIdleChecker, it
// respects the hold set for a modal window.
void TBaseHARTNetwork::StartRecordingIdleCheckerWhenIdle()
{
    if (FRecording.FRecordingProgress && FRecording.FRecordingEnabledSuspendMode
        && !FRecording.FAutoStartIDLECheckTimerTempDisabled)
        StartRecordingIdleChecker();
}

// SendDeviceFrame asks this before it counts a request. The system status is part of the test, so
// a request sent under another operation's status is not counted for the recording.
bool TBaseHARTNetwork::CountsRecordingTransmissions() const
{
    return FRecording.FRecordingProgress && FRecording.FRecordingMode == NormalMode
        && FRecording.FCountTxRxWhileRecordingOn && IsRecordingState(FSystemStatus);
}

// ---- Stop and end ----

void TBaseHARTNetwork::StopRecording(int aDevIndexID, bool aStopImmediately)
{
    // A device index of -1 stops the recording whatever its device; another index must match,
    // otherwise the call does nothing.
    if (!FRecording.FRecordingProgress || (aDevIndexID != -1 && aDevIndexID != FRecording.FRecordingDevIndexID))
        return;
    FRecording.FRecordingStopRequest = true;
    // With no request out there is no reply to end at.
    const bool awaitingReply = FRecording.FRecordingProgressReally && !FRecording.FRecordingSuspended;
    // Immediate stopping ends a silent recording at once, but a normal one with a request out
    // still waits for the reply. The reply and error handlers see the stop request and call
    // RecordingEnd, which also stops the time-out started below.
    if ((aStopImmediately && (FRecording.FRecordingMode == SilentMode || FRecording.FRecordingSuspended))
        || !awaitingReply) {
        RecordingEnd(false);
        return;
    }
    StartCancelTimeOut(FTimeOutTimer_TimeOutValue);
}

// Ends the recording at once in both modes, without waiting for an outstanding reply.
void TBaseHARTNetwork::StopRecording()
{
    if (!FRecording.FRecordingProgress)
        return;
    // While the recording is suspended, the last frame on the line may belong to another operation
    // and must not be discarded.
    if (FRecording.FRecordingProgressReally && !FRecording.FRecordingSuspended && FComEngine)
        FComEngine->LastFrameDiscard();
    RecordingEnd(false);
}

// The common end of both modes. The report, the log text and the choice of clean-up need the
// device and mode, so they come before the fields are reset. A call with no recording in progress
// does nothing.
void TBaseHARTNetwork::RecordingEnd(bool Error)
{
    if (!FRecording.FRecordingProgress)
        return;
    StopCancelTimeOut();
    StopRecordingIdleChecker();
    THART_Generic* engine = GetDevice(FRecording.FRecordingDevIndexID);
    ReportRecordingProgress(engine ? engine->CmdTransmitted() : 0, TRecordingState::rec_stat_IDLE);
    AddLog(QStringLiteral("SYS"),
        RecordingDeviceText(
            QString::fromLatin1(FRecording.FRecordingMode == SilentMode ? SilentEndText : NormalEndText)));
    // A suspended silent recording has already given its line back. Releasing it again would take
    // the handlers and the outstanding frame from the operation now using it.
    if (FRecording.FRecordingMode == SilentMode) {
        if (!FRecording.FRecordingSuspended && FRecording.FRecordingEnabledSuspendMode
            && FRecording.FRecordingProgressReally)
            ReleaseRecordingLine();
        FRecording.FRecordingCmdList->Clear();
    } else {
        FRecording.FRecordingCmdList->Clear();
        InstallSingleBatchHandlers();
        SetTransportRetries(1);
        if (engine)
            SettleRemoteModeAfterEnd(engine, Error);
    }
    FRecording.FRecordingStatus = TRecordingStatusIn::rstatus_IDLE;
    FRecording.FRecordingStatusBeforeSuspend = TRecordingStatusIn::rstatus_IDLE;
    FRecording.FRecordingMode = 0;
    FRecording.FRecordingOptions = 0;
    // Cleared before OnRecordingStop, so that its handler finds no recording in progress.
    FRecording.FRecordingProgress = false;
    FRecording.FRecordingProgressReally = false;
    FRecording.FRecordingDevIndexID = 0;
    FRecording.FRecordingCmdIndex = 0;
    FRecording.FRecordingStopRequest = false;
    FRecording.FRecordingFirstCycleEnd = false;
    FRecording.FRecordingSuspended = false;
    FRecording.FAutoStartIDLECheckTimerTempDisabled = false;
    CallEvent(OnRecordingStop, this, Error);
    // Only a recording's own status is set back. If the recording ends while suspended under a
    // parameter read, that operation keeps its status.
    if (IsRecordingState(FSystemStatus))
        SetSystemStatus(TSystemStatus::sys_stat_IDLE);
}
