#pragma once
// Moves parameter values between an older-model parameter list (`TParameterItems`) and the maker engine's
// parameter table (`THART_VtlGeneric`): marks the items a batch reads or writes, hands them (and for a
// write their values) to the engine's table, and takes the engine's replies and errors back into the
// items. Every window that reads or writes the maker's parameters goes through it.
//
// Device values outside an item's limits: a value the device reports is stored as reported, whatever the
// item's minimum and maximum checks say, and the item is marked not valid: its status index is
// `pstTooLow` or `pstTooHigh` and its status text says the value is outside the allowable range. It is
// shown and saved as it is; it is never replaced by the item's old value or a limit. A later value inside
// the limits takes the mark away again. (The limits guard what the user types; the device is the
// authority on what it holds.)
//
// The transfer holds no state of its own: it may be made for one call.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TParameterItem;
class TParameterItems;
class THART_VtlGeneric;
class TWriteSessionRecord;
struct THART_VtlGenericParamItem;

enum class TTransferDirection { Read, Write };

// An item a reply changed, and whether the device's value was inside its limits.
struct TTakenParameter {
    TParameterItem* Item = nullptr;
    bool InLimits = true;
};

// Every item's transfer mark and edited tick as they stood when it was made, put back when it goes. A step
// that marks items for its own use and sends nothing (a save to file picks what it writes by these marks)
// keeps them for its run, so a later Send or read takes only what it would have taken without that step.
class TKeptMarks {
public:
    explicit TKeptMarks(TParameterItems& Items);
    ~TKeptMarks();
    TKeptMarks(const TKeptMarks&) = delete;
    TKeptMarks& operator=(const TKeptMarks&) = delete;

private:
    struct TMarks {
        TParameterItem* Item;
        bool Marked;
        bool Checked;
    };
    QList<TMarks> FMarks;
};

class TParameterTransfer {
public:
    TParameterTransfer(THART_VtlGeneric& Engine, TParameterItems& Items);

    // Clears every item's download/upload mark and the engine table's marks.
    void ClearMarks();
    // ClearMarks, then marks every used item Pick accepts, in the list and in the engine's table. The
    // number marked.
    int Mark(const std::function<bool(const TParameterItem&)>& Pick);
    // Hands the marked items (used, marked for download/upload) to the engine: its table's marks are set
    // for exactly these, and for a write each row takes the item's value; a write leaves out an item whose
    // value is not known (never read, typed or loaded) or is not finite. A read begins (BeginRead). The
    // number handed.
    int HandMarkedToEngine(TTransferDirection Direction);
    // Mark, then BeginRead: what every read of marked items starts with. The number marked.
    int MarkForRead(const std::function<bool(const TParameterItem&)>& Pick);
    // A read of the engine table's marked rows starts: until a reply of the device gives it, each of their
    // items that is not an unsent edit holds no value of the device's (MarkNotRead), so a row the device
    // refuses, or that the read never reaches (it fails, is cancelled, the port is lost), is never taken for
    // one. An unsent edit keeps its value and state. The items marked not read.
    int BeginRead();

    // The engine's last reply into the items it was about (`THART_VtlGeneric::ReplyParameterRows`), by
    // the rule above; rows without an item are passed over. A row the reply gave no number for (NoNumber) is
    // not read (TakeDeviceRow) and is not among the items taken.
    QList<TTakenParameter> TakeReply();
    // The engine's last reply failed: each item it was about (a page of the table: each row the read asked
    // for on it) gets the reply's error text as its status text (a single parameter: nothing when the reply
    // gave none). A failed read gave no value: each of its items is not read (MarkNotRead), with the failure
    // as the reason where there is one. A refused read leaves an unsent edit's value and status (the outcome
    // it shows) as they are. The items marked.
    QList<TParameterItem*> TakeError();

    // The engine's write batch ended with an error or a cancel. Every parameter of the session (the engine
    // table's marked rows, the ones it sent, and the one whose request was out) gets its outcome from the
    // engine's write session record (TWriteSessionRecord::Outcome): one the device keeps stays as its reply
    // left it; any other stays the user's unsent change (value as it stands, changed, checked for the next
    // send) with the outcome's text as its status (unknown, not kept, refused with the device's reason, not
    // sent), and the record keeps it as a row the session handed back. The items changed, the failing one
    // first.
    QList<TParameterItem*> TakeFailedWrite();
    // The device has since answered the cancel of that session: every row the record says the session handed
    // back and that is still an unsent edit (one the user has since discarded is the device's value again)
    // takes the outcome the record now gives it ("not kept"), its status only. The items changed.
    QList<TParameterItem*> TakeCancelAnswered();

    // The rule for one row of an accepted reply: value as reported, status text, unit text and code,
    // attribute, and the item no longer changed (it holds the device's value); one change notification.
    // True when the value is inside the item's limits. A row that came as no number (a NaN or an infinity)
    // gives no value: the item is not read (MarkNotRead, NoNumberText) and keeps all else; false.
    static bool TakeDeviceRow(TParameterItem& Item, const THART_VtlGenericParamItem& Row);
    // Whether the item is an unsent edit: its value is one the user typed, a page frame changed, a file
    // loaded or a failed session handed back, marked as edited (the checked state), and no reply of the
    // device has given or confirmed it since. The one answer to that question for every window, rule and
    // tool (what a read may not replace unasked, what Send writes, what a session's late answer updates),
    // whatever the row's status text says. An unsent edit never holds the device's value.
    static bool IsUnsentEdit(const TParameterItem& Item);
    // Whether the item holds the value the device last gave or confirmed: no value was assigned since (the
    // changed mark "*" of the lists) and the last read of it did not fail (not read). What "written" means
    // for a row, whatever its status text says; a value assigned without the edited mark (one the user
    // unticked, one a window put there for the end of a session to mark) is not the device's either.
    static bool HoldsDeviceValue(const TParameterItem& Item);
    // HoldsDeviceValue, and the value came from the device at all (not the holder's default of a row never
    // read): what a file that claims the device's values may hold.
    static bool IsDeviceValue(const TParameterItem& Item);
    // Item holds no value of the device's (ValueNotRead, not known) and its status says why: Reason, or
    // NotReadText. Its value, tick and changed mark stay; one change notification.
    static void MarkNotRead(TParameterItem& Item, const QString& Reason = {});
    // What a window opening takes over from an earlier one: nothing. Every item holds no value of the
    // device's (MarkNotRead, NotReadText; its value stays, shown nowhere) and carries no edit, tick or
    // transfer mark (an edit an earlier window left is no one's now), until a reply of the new window gives
    // it or its user types a value.
    static void TakeNothingOver(TParameterItems& Items);
    // "Not read": the status of a row whose read ended before the device gave it.
    static QString NotReadText();
    // The status of a row whose reply carried no number as its value.
    static QString NoNumberText();
    // Why Item, not read, holds no value of the device's: its status (the device's refusal, the failure), or
    // NotReadText when it has none.
    static QString NotReadReason(const TParameterItem& Item);
    // Every item of Items that holds the device's value (HoldsDeviceValue) confirms it and loses its tick; an
    // item that waits to be sent (a value the device never gave: typed, loaded, declined, handed back by a
    // failed session) keeps its value, marks and state. What the end of a read, or of a window, takes as
    // the device's: never a value the device did not give.
    static void ConfirmHeldValues(TParameterItems& Items);
    // The user declined the changes waiting at a window's closing: every item of Items that holds a value the
    // device did not give (changed: typed, loaded, handed back by a failed session) or parts of one goes back
    // to what the device last said of it (TParameterItem::BackToDeviceWord: the value it gave this or an
    // earlier read, or not read and why), or to not read where it said nothing yet; no tick, changed or
    // transfer mark stays, so no later window shows or sends the change. The items changed.
    static QList<TParameterItem*> DropDeclinedChanges(TParameterItems& Items);
    // Makes Item the user's unsent edit, its value as it stands: changed and checked, so Send offers it,
    // with Status (and no status index) where given; one change notification.
    static void MarkUnsentEdit(TParameterItem& Item, const std::optional<QString>& Status = std::nullopt);
    // The status texts of a value below the minimum and above the maximum.
    static QString TooLowText();
    static QString TooHighText();

private:
    THART_VtlGeneric& FEngine;
    TParameterItems& FItems;
};
