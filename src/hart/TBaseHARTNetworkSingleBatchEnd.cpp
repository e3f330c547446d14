// Single-device batches: their ends (normal, with error, by cancel), the cancel of the remote mode a
// failure leaves, and the cancels owed to devices that fell silent, sent before a close.

#include "hart/RemoteModeToCancel.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "params/ManufacturerIDs.h"
#include "platform/SysUtils.h"
#include "transport/TComEngine.h"

#include <QCoreApplication>
#include <QStringList>

#include <tuple>
#include <utility>

// ---- Ends ----

void TBaseHARTNetwork::SingleBatchEnd(bool Error)
{
    const uint8_t device = FLastCmdDeviceIndex;
    // A write session may end well with steps the walk passed over because the device refused them
    // ("INVALID SELECTION!"). Only the session this batch wrote in counts: it is still open here, where one
    // kept for its cancel (the batch wrote nothing) has ended before.
    auto* maker = dynamic_cast<THART_VtlGeneric*>(GetDevice(device));
    FSingleBatch.FEndedWithRefusedWrites = !Error && WriteSessionClaimFollows() && maker
        && !maker->WriteSession().Ended() && !maker->WriteSession().RefusedParameters().isEmpty();
    const bool refused = FSingleBatch.FEndedWithRefusedWrites;
    EndSingleBatch(Error);
    // Each is said as any refused write is, once the end has settled the session and the windows have taken
    // its rows from the record.
    if (refused)
        ReportSingleBatchError(RefusedWritesReport(device), device);
}

void TBaseHARTNetwork::EndSingleBatch(bool Error)
{
    WithdrawBatchQuestion();
    THART_Generic* engine = GetDevice(FLastCmdDeviceIndex);
    // The repeated batch keeps its list for the next run.
    if (engine && !FAutoRepeat.FAutoRepeatTimerModeAktiv)
        engine->ClearBatchList();
    const TSystemStatus state = FSystemStatus;
    const uint32_t run = FRunStamp;
    NoteWriteSessionEnd(engine, Error);
    FSingleBatch.FEndEventsRunning = true;
    CallEvent(OnOneDeviceCMDEnd, this, Error);
    FireLinksSafely(&THARTNetworkEventLinks::GetOnOneDeviceCMDEnd, static_cast<TObject*>(this), Error);
    FSingleBatch.FEndEventsRunning = false;
    // A handler that started the next operation owns the line, the state and the in-progress mark from
    // here on; the cancel a failure leaves is owed to the device until it answers again.
    if (run != FRunStamp) {
        if (auto* maker = Error ? InRemoteModeToCancel(engine) : nullptr) {
            maker->SetRemoteCancelOwed(true);
            maker->WriteSession().SetCancel(TCancelSeen::Owed);
        }
        CloseAfterBatchEnd();
        return;
    }
    RestoreRetriesAfterEndForClose();
    if (engine)
        SettleRemoteModeAfterEnd(engine, Error);
    FSingleBatch.FOneDeviceCmdInProgress = false;
    if (FSystemStatus == state)
        SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    StopCancelTimeOut();
    if (Error)
        StopAutoRepeat();
    else
        ArmAutoRepeat();
    CloseAfterBatchEnd();
}

void TBaseHARTNetwork::SingleBatchCancelEnd()
{
    WithdrawBatchQuestion();
    FSingleBatch.FEndedWithRefusedWrites = false;
    THART_Generic* engine = GetDevice(FLastCmdDeviceIndex);
    if (engine)
        engine->ClearBatchList();
    const TSystemStatus state = FSystemStatus;
    const uint32_t run = FRunStamp;
    const uint8_t total = static_cast<uint8_t>(FAktCmdBatchCommandNum);
    const uint8_t position = static_cast<uint8_t>(FAktCmdBatchIndexNum);
    NoteWriteSessionEnd(engine, true);
    FSingleBatch.FEndEventsRunning = true;
    FireLinksSafely(&THARTNetworkEventLinks::GetOnOneDeviceCMDEndCancel, static_cast<TObject*>(this),
        FLastCmdDeviceIndex, total, position);
    CallEvent(OnOneDeviceCMDEndCancel, this, FLastCmdDeviceIndex, total, position);
    FSingleBatch.FEndEventsRunning = false;
    if (run != FRunStamp) {
        if (auto* maker = InRemoteModeToCancel(engine))
            maker->WriteSession().SetCancel(TCancelSeen::Owed);
        CloseAfterBatchEnd();
        return;
    }
    FSingleBatch.FOneDeviceCmdInProgress = false;
    FSingleBatch.FOneDeviceCmdCancelProgress = true;
    RestoreRetriesAfterEndForClose();
    if (engine)
        SettleRemoteModeAfterEnd(engine, true);
    if (FSystemStatus == state)
        SetSystemStatus(TSystemStatus::sys_stat_IDLE);
    StopCancelTimeOut();
    StopAutoRepeat();
    CloseAfterBatchEnd();
}

// Before the end events: a box an end handler opens is asked as any other.
void TBaseHARTNetwork::WithdrawBatchQuestion()
{
    if (TQuestionScope* question = std::exchange(FSingleBatch.FOpenQuestion, nullptr))
        question->Withdraw();
}

// A device left in a remote mode would stay locked to the program: after a failure the cancel goes out at
// once and its answer is consumed quietly. A device that fell silent is not there to hear it; the cancel
// is owed and goes out after the next end the device answered, unless the program has set a remote mode
// anew meanwhile. A device seen out of the remote mode owes nothing.
void TBaseHARTNetwork::SettleRemoteModeAfterEnd(THART_Generic* Engine, bool Failed)
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(Engine);
    if (!maker)
        return;
    if (!InRemoteModeToCancel(maker)) {
        maker->SetRemoteCancelOwed(false);
        return;
    }
    // Nor can a cancel go out on a port that is gone: it is owed until the device answers on it again.
    if (FSingleBatch.FSingleLastCMDNoAnswerError || LineLost()) {
        if (Failed)
            OweRemoteCancelAfterSilence(maker);
        return;
    }
    const bool owed = maker->RemoteCancelOwed();
    if ((!Failed && !owed) || !maker->CancelRemote())
        return;
    if (owed)
        AddDeviceLog(*maker, "Device: %0.2x.%0.2x.%0.6x answers again: its remote mode is cancelled.");
    FRemoteCancelReplyPending = true;
    TransportSend(*Engine);
}

// A device that did not answer inside a remote mode (a request of the batch, or the cancel itself) may
// still hold the session: the cancel is owed and goes out when it answers again.
void TBaseHARTNetwork::OweRemoteCancelAfterSilence(THART_Generic* Engine)
{
    auto* maker = InRemoteModeToCancel(Engine);
    if (!maker || maker->RemoteCancelOwed())
        return;
    maker->SetRemoteCancelOwed(true);
    AddDeviceLog(*maker,
        "Device: %0.2x.%0.2x.%0.6x does not answer and may still be in remote mode: the mode is cancelled when it "
        "answers again.",
        TLogClassType::LogClass_Warning);
}

// A "SYS" line about one device; Text takes its manufacturer, type and identifier.
void TBaseHARTNetwork::AddDeviceLog(const THART_Generic& Engine, const char* Text, TLogClassType Type) const
{
    const TDeviceIdentData* id = Engine.DeviceIdentData();
    AddLog(QStringLiteral("SYS"),
        Format(QString::fromLatin1(Text), { id->GetFactoryID(), id->GetTypeID(), int64_t { id->GetDevID() } }), Type);
}

// The exchange borrows the line between two requests of the running operation: its transport handlers
// step aside for the cancel and come back before Then, unless another operation took the line meanwhile.
bool TBaseHARTNetwork::SendOwedRemoteCancel(uint8_t device, std::function<void()> Then, std::function<void()> LineLost)
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(GetDevice(device));
    if (!maker || !maker->RemoteCancelOwed() || !FComEngine)
        return false;
    if (!InRemoteModeToCancel(maker)) {
        maker->SetRemoteCancelOwed(false);
        return false;
    }
    if (!maker->CancelRemote())
        return false;
    AddDeviceLog(*maker, "Device: %0.2x.%0.2x.%0.6x answers again: its remote mode is cancelled.");
    struct TSaved {
        decltype(FComEngine->OnReceived) Received;
        decltype(FComEngine->OnError) Error;
        decltype(FComEngine->OnErrorByDataSend) SendError;
        decltype(FComEngine->OnComStateChanged) StateChanged;
        std::function<void(const QString&)> NetworkSendError;
    };
    const TSaved saved { FComEngine->OnReceived, FComEngine->OnError, FComEngine->OnErrorByDataSend,
        FComEngine->OnComStateChanged, FSendErrorHandler };
    const uint32_t run = FRunStamp;
    // False when another operation has taken the line meanwhile: it owns the handlers, and Then is void.
    const auto restore = [this, saved, run] {
        if (run != FRunStamp || !FComEngine)
            return false;
        FComEngine->OnReceived = saved.Received;
        FComEngine->OnError = saved.Error;
        FComEngine->OnErrorByDataSend = saved.SendError;
        FComEngine->OnComStateChanged = saved.StateChanged;
        FSendErrorHandler = saved.NetworkSendError;
        return true;
    };
    // Each handler copies what it needs before restore() replaces the handler itself.
    InstallHandlers(
        [this, device, restore, Then](const QByteArray& Buffer) {
            const auto back = restore;
            const auto then = Then;
            if (THART_Generic* engine = GetDevice(device)) {
                AnswerTaken(engine, engine->Process(Buffer));
                NoteCancelReply(engine);
            }
            if (back())
                then();
        },
        [this, device, restore, Then, LineLost, saved](const QString& Text, TComErrorKind Kind) {
            const auto back = restore;
            const auto then = Then;
            const auto lost = LineLost;
            const auto error = saved.Error;
            TComEngine* const line = FComEngine;
            // Silent again: the cancel stays owed. A port that failed is the running operation's error.
            if (auto* again = dynamic_cast<THART_VtlGeneric*>(GetDevice(device))) {
                again->SetRemoteCancelOwed(true);
                again->WriteSession().SetCancel(TCancelSeen::Unanswered);
            }
            if (!back())
                return;
            if (Kind == TComErrorKind::NoAnswer)
                then();
            else if (lost)
                lost();
            else if (error)
                error(line, Text);
        },
        [this, device, restore, LineLost, saved](const QString& Text) {
            const auto back = restore;
            const auto lost = LineLost;
            const auto sendError = saved.SendError;
            TComEngine* const line = FComEngine;
            if (auto* again = dynamic_cast<THART_VtlGeneric*>(GetDevice(device)))
                again->SetRemoteCancelOwed(true);
            if (!back())
                return;
            if (lost)
                lost();
            else if (sendError)
                sendError(line, Text);
        });
    FComEngine->OnComStateChanged = nullptr;
    TransportSend(*maker);
    return true;
}

bool TBaseHARTNetwork::SendOwedRemoteCancelsBeforeClose(std::function<void()> Done)
{
    if (!FComEngine || !FComEngine->GetConnected())
        return false;
    // A batch still under way (or the cancel its end sent, unanswered yet) ends before the line closes: the
    // device would otherwise keep what the batch wrote, in its remote mode.
    const bool batchEnding = FSingleBatch.FOneDeviceCmdInProgress || FRemoteCancelReplyPending;
    if (!batchEnding && !RemoteCancelsOwed())
        return false;
    FOwedCancelsDone = std::move(Done);
    if (batchEnding) {
        FCloseAwaitsBatchEnd = true;
        CancelSingleBatchForClose();
        return true;
    }
    SendOwedCancelsBeforeClose();
    return true;
}

bool TBaseHARTNetwork::RemoteCancelsOwed() const
{
    for (int device = 0; device < DeviceCount(); ++device)
        if (auto* maker = dynamic_cast<THART_VtlGeneric*>(GetDevice(static_cast<uint8_t>(device)));
            maker && maker->RemoteCancelOwed() && InRemoteModeToCancel(maker))
            return true;
    return false;
}

void TBaseHARTNetwork::SendOwedCancelsBeforeClose()
{
    // Polling's cancel would come with its next answer, which the close does not wait for; a repeated batch
    // would take the line from the cancels.
    DevicesPollingStopImmediately();
    StopAutoRepeat();
    SendNextOwedCancelBeforeClose(0);
}

void TBaseHARTNetwork::CloseAfterBatchEnd()
{
    if (!FCloseAwaitsBatchEnd)
        return;
    // A handler of the end started another batch: it ends as well.
    if (FSingleBatch.FOneDeviceCmdInProgress) {
        CancelSingleBatchForClose();
        return;
    }
    if (FRemoteCancelReplyPending)
        return;
    FCloseAwaitsBatchEnd = false;
    SendOwedCancelsBeforeClose();
}

void TBaseHARTNetwork::SendNextOwedCancelBeforeClose(int From)
{
    const auto finish = [this] {
        if (const auto done = std::exchange(FOwedCancelsDone, nullptr))
            done();
    };
    for (int device = From; device < DeviceCount(); ++device)
        if (SendOwedRemoteCancel(
                static_cast<uint8_t>(device), [this, device] { SendNextOwedCancelBeforeClose(device + 1); }, finish))
            return;
    finish();
}
