// Single-device batches: the texts of their reports (the error of a refused reply, the failed write, what
// is known of a write session and of the cancel of its remote mode) and the write session's record of what
// the line showed, which those texts read.

#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/WriteSessionStates.h"
#include "platform/SysUtils.h"
#include "transport/TComEngine.h"

#include <QCoreApplication>
#include <QStringList>

#include <utility>

namespace {

QString SingleBatchTextTr(const char* Text)
{
    return QCoreApplication::translate("TBaseHARTNetwork", Text);
}

QString FailedParameterSentence(int Parameter)
{
    return Format(SingleBatchTextTr("The write of parameter P%0.2d failed."), { Parameter });
}

} // namespace

// ---- Texts ----

// A reply whose frame and response code were good was still refused: it never reads "HART: OK / Device :
// OK!", which would report the failure as a success. Only a response code of the device's, for the command
// asked, is given as the device's word; bytes that carried none (noise, a damaged or cut-short reply,
// another address's) and a reply to another command are named for what they were.
QString TBaseHARTNetwork::HARTErrorText(const THART_Generic* Engine) const
{
    if (Engine->LastReplyTooShort())
        return THART_Generic::ReplyTooShortText();
    if (!Engine->LastReplyErrorStatusText())
        return SingleBatchTextTr("The device's reply was not accepted!");
    const THART_FRAMERROR frame = Engine->GetLastFrameError();
    const QString what = Engine->LastReplyCodesArrived() && frame != THART_FRAMERROR::hferr_CMD
        ? QStringLiteral("Device : ") + Engine->HARTErrorStr()
        : FrameErrorMeaning(frame);
    return QStringLiteral("HART: ") + Engine->GetLastFrameErrorStr() + QStringLiteral("\r\n") + what;
}

QString TBaseHARTNetwork::FailedParameterLine() const
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(GetDevice(FLastCmdDeviceIndex));
    if (!maker || !IsWriteSessionState(FSingleBatch.FBatchStatus) || !FSingleBatch.FRequestParameter)
        return {};
    return QStringLiteral("\r\n") + FailedParameterSentence(*FSingleBatch.FRequestParameter);
}

QString TBaseHARTNetwork::RefusedWritesReport(uint8_t Device, bool CancelSentLater) const
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(GetDevice(Device));
    if (!maker)
        return {};
    const TWriteSessionRecord& session = maker->WriteSession();
    QStringList refusals;
    // A refusal is an intact reply: its frame was good, the device gave its reason.
    for (int parameter : session.RefusedParameters())
        refusals << QStringLiteral("HART: OK\r\nDevice : ") + session.Reason(parameter) + QStringLiteral("\r\n")
                + FailedParameterSentence(parameter);
    if (refusals.isEmpty())
        return {};
    return refusals.join(QStringLiteral("\r\n")) + SessionClaimNow(Device, CancelSentLater);
}

// Shown before the end (a question, or a report of the end to come): what the end will do with the
// cancel; shown after it: what became of the cancel so far.
TCancelSeen TBaseHARTNetwork::CancelClaimNow(uint8_t Device) const
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(GetDevice(Device));
    if (!maker)
        return TCancelSeen::NotDue;
    const TWriteSessionRecord& session = maker->WriteSession();
    return session.Ended() ? session.Cancel() : CancelAfterFailure(*maker);
}

QString TBaseHARTNetwork::SessionClaimNow(uint8_t Device, bool CancelSentLater) const
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(GetDevice(Device));
    if (!maker)
        return {};
    return QStringLiteral("\r\n")
        + WriteBatchClaim(maker->WriteSession(), CancelClaimNow(Device), maker->DeviceIsRemoteMode(), CancelSentLater);
}

void TBaseHARTNetwork::NoteCancelClaimShown(uint8_t Device)
{
    if (CancelClaimNow(Device) == TCancelSeen::Due)
        FSingleBatch.FCancelSaidUnderWay = true;
}

void TBaseHARTNetwork::ReportCancelNotTaken(uint8_t Device)
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(GetDevice(Device));
    if (!maker || !std::exchange(FSingleBatch.FCancelSaidUnderWay, false))
        return;
    const TCancelSeen cancel = maker->WriteSession().Cancel();
    if (cancel != TCancelSeen::Refused && cancel != TCancelSeen::NotTaken)
        return;
    const QString text = WriteBatchClaim(maker->WriteSession(), cancel, maker->DeviceIsRemoteMode());
    QMetaObject::invokeMethod(
        &FReportContext, [this, text, Device] { ReportSingleBatchError(text, Device); }, Qt::QueuedConnection);
}

bool TBaseHARTNetwork::WriteSessionClaimFollows() const
{
    return IsWriteSessionState(FSingleBatch.FBatchStatus)
        && dynamic_cast<THART_VtlGeneric*>(GetDevice(FLastCmdDeviceIndex));
}

QString TBaseHARTNetwork::WriteFailureReport(bool CancelSentLater) const
{
    if (!WriteSessionClaimFollows())
        return {};
    return FailedParameterLine() + SessionClaimNow(FLastCmdDeviceIndex, CancelSentLater);
}

QString TBaseHARTNetwork::WithWriteFailure(const QString& Text) const
{
    return Text + WriteFailureReport();
}

TCancelSeen TBaseHARTNetwork::CancelAfterFailure(const THART_VtlGeneric& Maker) const
{
    if (!Maker.RemoteModeCancelledOnFailure())
        return TCancelSeen::NotDue;
    return FSingleBatch.FSingleLastCMDNoAnswerError || Maker.RemoteCancelOwed() || LineLost() ? TCancelSeen::Owed
                                                                                              : TCancelSeen::Due;
}

bool TBaseHARTNetwork::LineLost() const
{
    return !FComEngine || FComEngine->PortLost();
}

// ---- The write session's record ----

void TBaseHARTNetwork::NoteWriteReply(THART_Generic* Engine)
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(Engine);
    if (!maker || maker->CmdTransmitted() != HARTCmd::WriteParameter || !FSingleBatch.FRequestParameter)
        return;
    const TRequestSeen seen = maker->LastRequestSeen();
    const QString reason = maker->LastReplyErrorStatusText().value_or(maker->HARTErrorStr());
    maker->WriteSession().Seen(*FSingleBatch.FRequestParameter, seen, reason);
}

void TBaseHARTNetwork::NoteWriteSilence(THART_Generic* Engine)
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(Engine);
    if (maker && maker->CmdTransmitted() == HARTCmd::WriteParameter && FSingleBatch.FRequestParameter)
        maker->WriteSession().Seen(*FSingleBatch.FRequestParameter, TRequestSeen::Silent);
}

// A request of the write session that the transport refused or gave up wrote nothing: it is not the session's.
void TBaseHARTNetwork::NoteRequestWritten()
{
    if (!std::exchange(FSingleBatch.FRequestUnwritten, false) || !FSingleBatch.FOneDeviceCmdInProgress)
        return;
    auto* maker = dynamic_cast<THART_VtlGeneric*>(GetDevice(FLastCmdDeviceIndex));
    if (!maker)
        return;
    maker->WriteSession().RequestSent();
    if (FSingleBatch.FRequestParameter && maker->CmdTransmitted() == HARTCmd::WriteParameter)
        maker->WriteSession().Sent(*FSingleBatch.FRequestParameter);
}

// Before the end events, so that every window taking the rows at the end reads the same session.
void TBaseHARTNetwork::NoteWriteSessionEnd(THART_Generic* Engine, bool Failed)
{
    // A request still waiting to be written is given up with the batch.
    FSingleBatch.FRequestUnwritten = false;
    if (auto* maker = dynamic_cast<THART_VtlGeneric*>(Engine))
        maker->WriteSession().End(Failed ? CancelAfterFailure(*maker) : TCancelSeen::NotDue);
}

// The reply to a leave of the remote mode. Leaving with keeping (mode 0), carried out (taken, or with a
// warning): what the device accepted so far stays; with a damaged reply the device may have carried it out
// (TWriteSessionRecord::KeepSeen). The cancel (mode 2) carried out means the device left the
// mode without keeping. An intact refusal (an error response code) is the device's answer, and so is a
// communication error it reports (it did not take the request): the cancel is not sent again, and the
// session may stay in the device. A damaged reply says nothing of the session: the cancel stays owed.
void TBaseHARTNetwork::NoteCancelReply(THART_Generic* Engine)
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(Engine);
    if (!maker || maker->CmdTransmitted() != HARTCmd::EnterExitRemoteMode)
        return;
    const TRequestSeen seen = maker->LastRequestSeen();
    const bool carriedOut = seen == TRequestSeen::Accepted || seen == TRequestSeen::Warned;
    if (maker->GetAktRemoteModeIndex() == vrm_Leave)
        maker->WriteSession().KeepSeen(seen);
    if (maker->GetAktRemoteModeIndex() != vrm_Cancel)
        return;
    if (carriedOut) {
        maker->WriteSession().SetCancel(TCancelSeen::Answered);
        return;
    }
    if (seen != TRequestSeen::Refused) {
        maker->WriteSession().SetCancel(TCancelSeen::Unanswered);
        OweRemoteCancelAfterSilence(maker);
        return;
    }
    if (maker->LastResponseCodes().Com_Error != 0) {
        maker->WriteSession().SetCancel(TCancelSeen::NotTaken);
        AddDeviceLog(*maker,
            "Device: %0.2x.%0.2x.%0.6x reported the cancel of its remote mode damaged and did not take it: it may "
            "still be in remote mode and hold the values it accepted.",
            TLogClassType::LogClass_Warning);
        return;
    }
    maker->WriteSession().SetCancel(TCancelSeen::Refused);
    AddDeviceLog(*maker,
        "Device: %0.2x.%0.2x.%0.6x refused the cancel of its remote mode: it may still be in remote mode and "
        "hold the values it accepted.",
        TLogClassType::LogClass_Warning);
}

// Silence to a leave of the remote mode: the device may have carried out a leave that keeps and lost its
// reply; a cancel stays owed.
void TBaseHARTNetwork::NoteCancelSilence(THART_Generic* Engine)
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(Engine);
    if (!maker || maker->CmdTransmitted() != HARTCmd::EnterExitRemoteMode)
        return;
    if (maker->GetAktRemoteModeIndex() == vrm_Leave)
        maker->WriteSession().KeepSeen(TRequestSeen::Silent);
    else if (maker->GetAktRemoteModeIndex() == vrm_Cancel)
        maker->WriteSession().SetCancel(TCancelSeen::Unanswered);
}
