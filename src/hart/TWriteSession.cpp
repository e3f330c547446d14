#include "hart/TWriteSession.h"

#include <QCoreApplication>

namespace {

QString SessionTr(const char* Text)
{
    return QCoreApplication::translate("TWriteSession", Text);
}

bool CancelPending(TCancelSeen Cancel)
{
    return Cancel == TCancelSeen::Due || Cancel == TCancelSeen::Unanswered || Cancel == TCancelSeen::Owed;
}

} // namespace

TWriteOutcome WriteOutcome(TRequestSeen Request, TCancelSeen Cancel)
{
    if (Request == TRequestSeen::NotSent)
        return TWriteOutcome::NotSent;
    // The answered cancel leaves the remote mode without keeping: nothing of the session stays.
    if (Cancel == TCancelSeen::Answered)
        return TWriteOutcome::NotKept;
    if (Request == TRequestSeen::Refused)
        return TWriteOutcome::Refused;
    if (Request == TRequestSeen::Accepted && Cancel == TCancelSeen::NotDue)
        return TWriteOutcome::Kept;
    // A cancel not yet answered, or a reply that never said what the device did with the value.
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

QString WriteSessionClaim(TCancelSeen Cancel, bool RemoteModeLeft)
{
    switch (Cancel) {
    case TCancelSeen::Due:
        return SessionTr("The write session is being cancelled: the device drops the values it accepted when it "
                         "answers the cancel.");
    case TCancelSeen::Unanswered:
    case TCancelSeen::Owed:
        return SessionTr("The device may still hold the values it accepted in this session: the session is "
                         "cancelled when the device answers again.");
    case TCancelSeen::Answered:
        return SessionTr("The device keeps none of the values written in this session.");
    case TCancelSeen::NotDue:
        break;
    }
    return RemoteModeLeft ? SessionTr("The device keeps the values it accepted in this session and may still be in "
                                      "remote programming mode.")
                          : SessionTr("The device keeps the values it accepted in this session.");
}

bool IsWriteSessionClaim(const QString& Line)
{
    for (TCancelSeen cancel : { TCancelSeen::NotDue, TCancelSeen::Due, TCancelSeen::Answered, TCancelSeen::Owed })
        for (bool left : { false, true })
            if (Line == WriteSessionClaim(cancel, left))
                return true;
    return false;
}

void TWriteSessionRecord::Begin()
{
    if (FEnded && CancelPending(FCancel))
        return;
    Open();
}

void TWriteSessionRecord::Open()
{
    FRequests.clear();
    FOrder.clear();
    FCancel = TCancelSeen::NotDue;
    FEnded = false;
}

void TWriteSessionRecord::Sent(int Parameter)
{
    if (FEnded)
        Open();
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
    found->second = TSeen { Seen, Seen == TRequestSeen::Refused ? Reason : QString() };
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
    if (!FEnded || !CancelPending(FCancel) || FCancel == Cancel)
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

TRequestSeen TWriteSessionRecord::RequestSeen(int Parameter) const
{
    const auto found = FRequests.find(Parameter);
    return found == FRequests.end() ? TRequestSeen::NotSent : found->second.Seen;
}

QString TWriteSessionRecord::Reason(int Parameter) const
{
    const auto found = FRequests.find(Parameter);
    return found == FRequests.end() ? QString() : found->second.Reason;
}

TWriteOutcome TWriteSessionRecord::Outcome(int Parameter) const
{
    return WriteOutcome(RequestSeen(Parameter), FCancel);
}

QString TWriteSessionRecord::OutcomeText(int Parameter) const
{
    return WriteOutcomeText(Outcome(Parameter), Reason(Parameter));
}

void TWriteSessionRecord::Listen(const void* Owner, TListener Listener)
{
    FListeners[Owner] = std::move(Listener);
}

void TWriteSessionRecord::StopListening(const void* Owner)
{
    FListeners.erase(Owner);
}
