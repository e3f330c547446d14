#include "hart/TWriteSession.h"

#include <QCoreApplication>

namespace {

QString SessionTr(const char* Text)
{
    return QCoreApplication::translate("TWriteSession", Text);
}

// A cancel whose answer the device has not given: a later cancel it answers still ends the session.
bool CancelOpen(TCancelSeen Cancel)
{
    return Cancel == TCancelSeen::Due || Cancel == TCancelSeen::Unanswered || Cancel == TCancelSeen::Owed
        || Cancel == TCancelSeen::Refused || Cancel == TCancelSeen::NotTaken;
}

bool CarriedOut(TRequestSeen Seen)
{
    return Seen == TRequestSeen::Accepted || Seen == TRequestSeen::Warned;
}

// The request went out and no intact reply said what the device did with it.
bool Unconfirmed(TRequestSeen Seen)
{
    return Seen == TRequestSeen::Damaged || Seen == TRequestSeen::Silent;
}

} // namespace

TWriteOutcome WriteOutcome(TRequestSeen Request, TCancelSeen Cancel, TRequestSeen Keep)
{
    if (Request == TRequestSeen::NotSent)
        return TWriteOutcome::NotSent;
    // A refused value the device never took, whatever the leave or the cancel did.
    if (Request == TRequestSeen::Refused)
        return Cancel == TCancelSeen::Answered ? TWriteOutcome::NotKept : TWriteOutcome::Refused;
    // Kept by the leave when the device took it; otherwise it may hold it (or a value near it), whatever a
    // later cancel does.
    if (CarriedOut(Keep))
        return Request == TRequestSeen::Accepted ? TWriteOutcome::Kept : TWriteOutcome::Unknown;
    // The answered cancel leaves the remote mode without keeping: nothing of the session stays, unless the
    // device may have left keeping before it (a leave gone out whose reply was damaged or lost).
    if (Cancel == TCancelSeen::Answered)
        return Unconfirmed(Keep) ? TWriteOutcome::Unknown : TWriteOutcome::NotKept;
    if (Request == TRequestSeen::Accepted && Cancel == TCancelSeen::NotDue)
        return TWriteOutcome::Kept;
    // A cancel not answered (or refused), a reply that never said what the device did with the value, or a
    // warning: the device carried the write out, but may hold a value near the one sent.
    return TWriteOutcome::Unknown;
}

QString WriteOutcomeText(TWriteOutcome Outcome, const QString& Reason)
{
    switch (Outcome) {
    case TWriteOutcome::Kept:
        return QStringLiteral("OK!");
    case TWriteOutcome::NotKept:
        if (!Reason.isEmpty())
            return SessionTr("Not kept: the session was cancelled (the device had refused the value: %1)").arg(Reason);
        return SessionTr("Not kept: the session was cancelled");
    case TWriteOutcome::Unknown:
        return SessionTr("Unknown: the device may still hold the value");
    case TWriteOutcome::Refused:
        return Reason.isEmpty() ? SessionTr("Refused by the device") : Reason;
    case TWriteOutcome::NotSent:
        return SessionTr("Not sent");
    }
    return {};
}

QString WarnedOutcomeText(const QString& Warning)
{
    return SessionTr("Unknown: the device took the value with a warning (%1) and may hold it or a value near it")
        .arg(Warning);
}

QString WriteSessionClaim(TCancelSeen Cancel, bool RemoteModeLeft, bool SentLater, TRequestSeen Keep)
{
    const QString mayStay = SessionTr("The device may still be in remote programming mode!") + QStringLiteral("\r\n");
    const bool keepUnconfirmed = Unconfirmed(Keep);
    const bool keptSome = CarriedOut(Keep);
    switch (Cancel) {
    case TCancelSeen::Due:
        if (keptSome)
            return SessionTr("The write session is being cancelled: the device keeps the values it accepted before "
                             "it left the remote programming mode keeping them, and drops the others when it answers "
                             "the cancel.");
        if (keepUnconfirmed)
            return SessionTr("The write session is being cancelled, but the request that keeps its values may have "
                             "reached the device before: the device may still hold the values it accepted in this "
                             "session.");
        return SessionTr("The write session is being cancelled: the device drops the values it accepted when it "
                         "answers the cancel.");
    case TCancelSeen::Unanswered:
        if (!SentLater)
            return mayStay
                + SessionTr("The device did not answer the cancel of this session: it may still hold the values it "
                            "accepted in this session.");
        [[fallthrough]];
    case TCancelSeen::Owed:
        if (!SentLater)
            return mayStay
                + SessionTr("The cancel of this session was not sent: the device may still hold the values it "
                            "accepted in this session.");
        return mayStay
            + SessionTr("The device may still hold the values it accepted in this session: the session is "
                        "cancelled when the device answers again.");
    case TCancelSeen::Refused:
        return SessionTr("The device refused the cancel of this session: it may still hold the values it accepted "
                         "in this session and still be in remote programming mode.");
    case TCancelSeen::NotTaken:
        return SessionTr("The device did not take the cancel of this session (it reported the request damaged): it "
                         "may still hold the values it accepted in this session and still be in remote programming "
                         "mode.");
    case TCancelSeen::Answered:
        if (keptSome)
            return SessionTr("The device keeps the values it accepted before it left the remote programming mode "
                             "keeping them, and none of the others written in this session.");
        if (keepUnconfirmed)
            return SessionTr("The device answered the cancel of this session, but the request that keeps its values "
                             "may have reached it before: the device may still hold the values it accepted in this "
                             "session.");
        return SessionTr("The device keeps none of the values written in this session.");
    case TCancelSeen::NotDue:
        break;
    }
    return RemoteModeLeft ? SessionTr("The device keeps the values it accepted in this session and may still be in "
                                      "remote programming mode.")
                          : SessionTr("The device keeps the values it accepted in this session.");
}

namespace {

// The earlier session the record still holds when a batch wrote nothing: its cancel is open (Begin kept it for
// that), or the device answered it in this batch.
QString EarlierSessionClaim(TCancelSeen Cancel, bool SentLater, TRequestSeen Keep)
{
    const QString mayStay = SessionTr("The device may still be in remote programming mode!") + QStringLiteral("\r\n");
    // The request that keeps the earlier session's values may have reached the device before any cancel.
    const QString mayHold = SessionTr("The device may still hold the values it accepted in the earlier write "
                                      "session: the request that keeps them may have reached it before the cancel.");
    const QString keptSome = SessionTr("The device keeps the values of the earlier write session it accepted before "
                                       "it left the remote programming mode keeping them, and none of the others.");
    switch (Cancel) {
    case TCancelSeen::Due:
        if (CarriedOut(Keep))
            return keptSome;
        if (Unconfirmed(Keep))
            return mayHold;
        return SessionTr("The earlier write session is being cancelled: the device drops the values it accepted in "
                         "it when it answers the cancel.");
    case TCancelSeen::Unanswered:
    case TCancelSeen::Owed:
        // A tool that ends with its run promises no cancel after it.
        return mayStay
            + (SentLater ? SessionTr("The device may still hold the values it accepted in the earlier write session: "
                                     "that session is cancelled when the device answers again.")
                         : SessionTr("The device may still hold the values it accepted in the earlier write session."));
    case TCancelSeen::Refused:
        return SessionTr("The device refused the cancel of the earlier write session: it may still hold the values it "
                         "accepted in that session and still be in remote programming mode.");
    case TCancelSeen::NotTaken:
        return SessionTr("The device did not take the cancel of the earlier write session (it reported the request "
                         "damaged): it may still hold the values it accepted in that session and still be in remote "
                         "programming mode.");
    case TCancelSeen::Answered:
        if (CarriedOut(Keep))
            return keptSome;
        if (Unconfirmed(Keep))
            return mayHold;
        return SessionTr("The device keeps none of the values written in the earlier write session.");
    case TCancelSeen::NotDue:
        break;
    }
    return {};
}

} // namespace

QString WriteBatchClaim(const TWriteSessionRecord& Session, TCancelSeen Cancel, bool RemoteModeLeft, bool SentLater)
{
    if (Session.BatchWrote())
        return WriteSessionClaim(Cancel, RemoteModeLeft, SentLater, Session.Keep());
    const QString nothing = SessionTr("This write sent no value to the device.");
    // Parameters sent, but not by this batch: an earlier session's.
    if (!Session.SentParameters().isEmpty()) {
        const QString earlier = EarlierSessionClaim(Cancel, SentLater, Session.Keep());
        return earlier.isEmpty() ? nothing : nothing + QStringLiteral("\r\n") + earlier;
    }
    // Its own session holds nothing; the device may still be in the remote mode the batch entered.
    const bool mayStay
        = Cancel == TCancelSeen::NotDue ? RemoteModeLeft : CancelOpen(Cancel) && Cancel != TCancelSeen::Due;
    return mayStay ? nothing + QStringLiteral("\r\n") + SessionTr("The device may still be in remote programming mode!")
                   : nothing;
}

void TWriteSessionRecord::Begin()
{
    FBatchWrote = false;
    if (FEnded && CancelOpen(FCancel))
        return;
    Open();
}

void TWriteSessionRecord::Open()
{
    FRequests.clear();
    FOrder.clear();
    FHandedBack.clear();
    FHandedBackText.clear();
    FCancel = TCancelSeen::NotDue;
    FEnded = false;
}

void TWriteSessionRecord::Sent(int Parameter)
{
    if (FEnded)
        Open();
    ++FWritesSent;
    if (!FRequests.contains(Parameter))
        FOrder.append(Parameter);
    // Nothing has come back to this request yet.
    FRequests[Parameter] = TSeen {};
}

void TWriteSessionRecord::Seen(int Parameter, TRequestSeen Seen, const QString& Reason)
{
    const auto found = FRequests.find(Parameter);
    if (FEnded || found == FRequests.end())
        return;
    const bool worded = Seen == TRequestSeen::Refused || Seen == TRequestSeen::Warned;
    found->second = TSeen { Seen, worded ? Reason : QString() };
}

void TWriteSessionRecord::KeepSeen(TRequestSeen Seen)
{
    // An intact refusal: the device did not leave keeping.
    if (FEnded || (!CarriedOut(Seen) && !Unconfirmed(Seen)))
        return;
    // A leave carried out is final for what was sent before it; one unconfirmed stays so until one is.
    for (auto& [parameter, seen] : FRequests)
        if (CarriedOut(Seen) || !CarriedOut(seen.Keep))
            seen.Keep = Seen;
}

TRequestSeen TWriteSessionRecord::Keep() const
{
    TRequestSeen keep = TRequestSeen::NotSent;
    for (const auto& [parameter, seen] : FRequests) {
        if (seen.Seen != TRequestSeen::Refused && Unconfirmed(seen.Keep))
            return seen.Keep;
        if (seen.Seen == TRequestSeen::Accepted && CarriedOut(seen.Keep))
            keep = TRequestSeen::Accepted;
    }
    return keep;
}

void TWriteSessionRecord::End(TCancelSeen Cancel)
{
    if (FEnded)
        return;
    FEnded = true;
    FCancel = Cancel;
}

void TWriteSessionRecord::SetCancel(TCancelSeen Cancel)
{
    // Only a session whose cancel is still open takes what became of it.
    if (!FEnded || !CancelOpen(FCancel) || FCancel == Cancel)
        return;
    FCancel = Cancel;
    if (Cancel != TCancelSeen::Answered)
        return;
    // A listener may stop listening (or another start) while it is told: walk over a copy.
    const auto listeners = FListeners;
    for (const auto& [owner, listener] : listeners)
        if (FListeners.contains(owner) && listener)
            listener();
}

void TWriteSessionRecord::HandBack(int Row, int Parameter)
{
    if (!FEnded)
        return;
    FHandedBack[Row] = Parameter;
    FHandedBackText[Row] = OutcomeText(Parameter);
}

bool TWriteSessionRecord::ShowsHandedBack(int Row, const QString& Status) const
{
    const auto row = FHandedBack.find(Row);
    if (row == FHandedBack.end())
        return false;
    const auto text = FHandedBackText.find(Row);
    return (text != FHandedBackText.end() && Status == text->second) || Status == OutcomeText(row->second);
}

TRequestSeen TWriteSessionRecord::RequestSeen(int Parameter) const
{
    const auto found = FRequests.find(Parameter);
    return found == FRequests.end() ? TRequestSeen::NotSent : found->second.Seen;
}

QList<int> TWriteSessionRecord::RefusedParameters() const
{
    QList<int> refused;
    for (int parameter : FOrder)
        if (Outcome(parameter) == TWriteOutcome::Refused)
            refused << parameter;
    return refused;
}

QString TWriteSessionRecord::Reason(int Parameter) const
{
    const auto found = FRequests.find(Parameter);
    return found == FRequests.end() ? QString() : found->second.Reason;
}

TWriteOutcome TWriteSessionRecord::Outcome(int Parameter) const
{
    const auto found = FRequests.find(Parameter);
    if (found == FRequests.end())
        return TWriteOutcome::NotSent;
    return WriteOutcome(found->second.Seen, FCancel, found->second.Keep);
}

QString TWriteSessionRecord::OutcomeText(int Parameter) const
{
    const TWriteOutcome outcome = Outcome(Parameter);
    // The device's warning is no refusal: it says what it did with the value until a cancel drops it.
    if (RequestSeen(Parameter) == TRequestSeen::Warned)
        return outcome == TWriteOutcome::Unknown ? WarnedOutcomeText(Reason(Parameter)) : WriteOutcomeText(outcome);
    return WriteOutcomeText(outcome, Reason(Parameter));
}

void TWriteSessionRecord::Listen(const void* Owner, TListener Listener)
{
    FListeners[Owner] = std::move(Listener);
}

void TWriteSessionRecord::StopListening(const void* Owner)
{
    FListeners.erase(Owner);
}
