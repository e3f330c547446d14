#pragma once
// What one write session left in the device, decided once from what the line showed and said the same
// way by every row, message and tool.
//
// The network records, per device, each parameter write it sent and what came back (an intact reply that
// took it, an intact reply that refused it, a damaged or garbled reply, or nothing), and what became of the
// cancel of the remote mode that follows a failed session (none due, about to go out, answered, unanswered,
// refused by the device, reported damaged by it, or owed to a silent device). WriteOutcome turns the two into one
// outcome per parameter; WriteOutcomeText is that outcome's row status; WriteSessionClaim what a message says about the
// whole session.
//
// A device that answers the cancel drops every value of the session, whatever its reply to each write was,
// unless the leave that keeps them went out first without an intact reply: the device may have carried it
// out before the cancel came, so a value it may have taken stays unknown. Until it has answered, a value it
// may have taken is unknown: the record keeps the rows a failed session handed back to the user (HandBack),
// and a window that showed them listens to the record (Listen) and turns those still waiting into "not
// kept" when the cancel is answered later.

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

// What the line showed of one request.
enum class TRequestSeen : uint8_t {
    NotSent, // the session ended before the request went out
    Accepted, // an intact reply took it
    Refused, // an intact reply refused it (response code, communication error reported by the device)
    Warned, // an intact reply with a warning: the device carried it out with a remark (it may hold the value or
            // one near it)
    Damaged, // bytes came back, but no intact reply: bad checksum, garbled, too short, another command's
    Silent, // nothing came back
};

// What became of the cancel of the remote mode after the session.
enum class TCancelSeen : uint8_t {
    NotDue, // no cancel follows: the session ended well, or the device is not cancelled after a failure
    Due, // the cancel goes out now, right after the end
    Answered, // the device answered the cancel: it dropped the session
    Unanswered, // the cancel went out and no intact answer came: owed again
    Owed, // the device fell silent: the cancel goes out when it answers again
    Refused, // an intact reply refused the cancel: nothing more goes out, the device may still hold the session
    NotTaken, // the device reported the cancel's request damaged (a communication error): it did not carry it
              // out; as after a refusal, nothing more goes out
};

enum class TWriteOutcome : uint8_t { Kept, NotKept, Unknown, Refused, NotSent };

// The outcome of one parameter of a session. Keep: what the line showed of a leave that keeps (mode 0) sent
// after the request (NotSent: none went out). Carried out, it keeps an accepted value whatever the cancel does;
// gone out without an intact reply (Damaged, Silent), an answered cancel no longer says the value was dropped.
TWriteOutcome WriteOutcome(TRequestSeen Request, TCancelSeen Cancel, TRequestSeen Keep = TRequestSeen::NotSent);
// The row status of an outcome. Reason: the device's words for a refusal (shown with Refused, and with
// NotKept when the device had refused the value before it dropped the session).
QString WriteOutcomeText(TWriteOutcome Outcome, const QString& Reason = {});
// The row status of a value the device took with a warning (its words), while the session is not cancelled.
QString WarnedOutcomeText(const QString& Warning);
// What a message says about the whole session (one or two lines). RemoteModeLeft: no cancel follows although
// the device was last seen in a remote programming mode (a model that is not cancelled after a failure).
// SentLater: an owed cancel still goes out when the device answers again (the program runs on); a tool that
// ends with its run promises nothing after it. Keep: what the line showed of the session's leaves that keep
// (TWriteSessionRecord::Keep): gone out without an intact reply (Damaged, Silent), no cancel says the device
// dropped the values; carried out (Accepted), a cancel drops only the values accepted after it.
QString WriteSessionClaim(
    TCancelSeen Cancel, bool RemoteModeLeft, bool SentLater = true, TRequestSeen Keep = TRequestSeen::NotSent);

class TWriteSessionRecord;
// What a message says of the write batch that failed: WriteSessionClaim of its session when it sent a write.
// A batch that sent none says so, and apart, where the record still holds an earlier session (its cancel
// open), what that session may have left; otherwise only that the device may still be in a remote mode.
// Cancel: what became (or, before the end, becomes) of the cancel of the session the record holds.
QString WriteBatchClaim(
    const TWriteSessionRecord& Session, TCancelSeen Cancel, bool RemoteModeLeft, bool SentLater = true);

// One device's last write session as the line showed it. Owned by the device engine; the network writes
// it, windows and tools read it.
class TWriteSessionRecord {
public:
    using TListener = std::function<void()>;

    // A write batch starts: the last session is forgotten, so that a batch failing before its first write
    // is not taken for the last one. While the last session's cancel is still open (owed, unanswered or
    // refused), that session stays until the batch's first write: an owed cancel goes out first, and any
    // cancel answered before that write is the last session's.
    void Begin();
    // A parameter write goes out. The first after an ended session opens a new session (the old one is
    // forgotten); a resend of the same parameter stays one request.
    void Sent(int Parameter);
    // What came back to the request of Parameter (Reason: the device's words for a refusal or a warning).
    void Seen(int Parameter, TRequestSeen Seen, const QString& Reason = {});
    // Before the end: what came back to a leave of the remote mode that keeps what was written (the batch's
    // last request, or the leave after a parameter written in a remote mode of its own). Carried out (taken,
    // or with a warning): every value accepted so far is kept, whatever becomes of a cancel later; one the
    // device may have taken (a warning, a damaged reply or none) stays unknown whatever that cancel does.
    // Gone out without an intact reply (Damaged, Silent): the device may have carried it out, so every value
    // it may have taken so far stays unknown whatever that cancel does, until a leave is carried out. An
    // intact refusal kept nothing.
    void KeepSeen(TRequestSeen Seen);
    // The session ends; Cancel says what follows it.
    void End(TCancelSeen Cancel);
    // What became of the cancel after the end, while it is open (due, unanswered, owed, refused or not taken:
    // a later cancel the device answers still ends the session). Answered tells the listeners.
    void SetCancel(TCancelSeen Cancel);
    // After the end: Row is handed back to the user as an unsent edit showing the outcome of Parameter (the
    // row's own write, or the write sent for it). A row handed back again shows the newer Parameter.
    void HandBack(int Row, int Parameter);

    bool Ended() const { return FEnded; }
    // A request of the write batch went out that may change the device: anything but a change of its remote
    // mode (a parameter write, a table write, a read between them: what the batch did is then its session's).
    void RequestSent() { FBatchWrote = true; }
    // Whether such a request went out since the last Begin: a batch that sent none wrote nothing, and the
    // record may still hold an earlier session.
    bool BatchWrote() const { return FBatchWrote; }
    TCancelSeen Cancel() const { return FCancel; }
    // What the line showed of the session's leaves that keep, for the values they may have kept: Damaged or
    // Silent when one went out without an intact reply after a value the device may have taken (no cancel
    // says that the device dropped the session); else Accepted when one carried out kept an accepted value;
    // else NotSent.
    TRequestSeen Keep() const;
    // The parameters the session sent, in order.
    QList<int> SentParameters() const { return FOrder; }
    // Those of them whose outcome is Refused, in order.
    QList<int> RefusedParameters() const;
    TRequestSeen RequestSeen(int Parameter) const;
    QString Reason(int Parameter) const;
    // WriteOutcome of Parameter in this session with what came back to the leave that keeps after it (NotSent
    // for one it never sent; Kept for one accepted before an answered leave that keeps, Unknown for one sent
    // before it and not refused, or before a leave without an intact reply).
    TWriteOutcome Outcome(int Parameter) const;
    // The row status of Parameter: WriteOutcomeText of its outcome.
    QString OutcomeText(int Parameter) const;
    // The rows handed back by the end of this session, each with the parameter whose outcome it shows.
    const std::map<int, int>& HandedBack() const { return FHandedBack; }
    // How many parameter writes went out to the device, in every session so far: a reader that noted the
    // count when it read the device's values can tell whether anything was written since.
    uint64_t WritesSent() const { return FWritesSent; }
    // Row, handed back, still shows what the session said of it (the text it was handed back with, or the
    // outcome now): a row the user has edited since shows the edit, which no later news of the session
    // replaces.
    bool ShowsHandedBack(int Row, const QString& Status) const;

    // Owner is told when the device answers the cancel of this session; one listener per owner.
    void Listen(const void* Owner, TListener Listener);
    void StopListening(const void* Owner);

private:
    // A new session, nothing sent yet.
    void Open();

    struct TSeen {
        TRequestSeen Seen = TRequestSeen::Silent;
        QString Reason;
        // What came back to the leave that keeps sent after the request (NotSent: none went out).
        TRequestSeen Keep = TRequestSeen::NotSent;
    };
    std::map<int, TSeen> FRequests;
    QList<int> FOrder;
    std::map<int, int> FHandedBack;
    std::map<int, QString> FHandedBackText; // by row
    TCancelSeen FCancel = TCancelSeen::NotDue;
    bool FEnded = true;
    uint64_t FWritesSent = 0;
    bool FBatchWrote = false;
    std::map<const void*, TListener> FListeners;
};
