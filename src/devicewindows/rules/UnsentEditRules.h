#pragma once
// The one rule every window keeps for the user's unsent edits: what a reply, a read the user starts, the
// refill of one identity group and the Send button do with them.
//
// An unsent edit is a value the user typed, a page frame changed or a settings file loaded that no write
// has confirmed yet: a parameter item that TParameterTransfer::IsUnsentEdit says is one, an identity
// group's typed fields, an edited level-to-volume table.

#include "devicewindows/rules/GenericPrgWindowRules.h"
#include "hart/HARTCommands.h"

#include <QString>
#include <QStringList>

class TParameterItem;

// TParameterTransfer::IsUnsentEdit: the one answer, under the name the windows' rules use.
bool HasUnsentEdit(const TParameterItem& Item);

// Whether a reply's row replaces what the item holds. A reply that confirms a write does (the device now
// holds what was sent), and so does a read-back within the write session that sends the item
// (BeingSent). Any other reply (a read, the echo-map batch's parameters, a service read) leaves an unsent
// edit as the user typed it: value, changed mark and status stay, and Send writes it as typed. Making an
// edit clears the status the last reply left (it spoke of the value the edit replaces), so an unsent
// edit's status never reads "OK!" while its value waits.
bool ReplyReplacesItem(const TParameterItem& Item, TReplyChanges Changes, bool BeingSent = false);

// A read the user starts that would re-read EditedInRead values with unsent edits asks first
// (DiscardChangesQuestion); one that touches none reads at once.
bool UserReadAsksFirst(int EditedInRead);
// What the read does with the edits after the question: Yes discards them (each back to the device's last
// value) and reads them too; No leaves them out of the read, which takes the other values.
struct TUserReadPlan {
    bool DiscardEdits = false;
    bool LeaveEditsOut = false;
};
TUserReadPlan UserReadPlan(int EditedInRead, bool AnsweredDiscard);
// A read the window starts on its own (the read-back after a send) asks nothing and discards nothing: it
// leaves every unsent edit out and reads the other values.
TUserReadPlan WindowReadPlan();
// "The settings were changed and are not sent to the device.\r\nDiscard the changes?"
QString DiscardChangesQuestion();

// Whether a reply refills the fields of one identity group. A reply about that group does; a reply about
// another group (a Write of the tag, the final assembly number) leaves the group's typed, unsent fields as
// they are.
bool IdentityReplyRefillsGroup(TIdentityWrite Group, TReplyChanges Changes, bool GroupTyped);

// Whether Item is a used item with an unsent edit: what the close question, a read's question and the
// Send button's state count, in either mode.
bool IsWaitingEdit(const TParameterItem& Item);
// Whether Item is a used item the device gave no value for, of which the user gave some digits while others
// the pages ask for are still to give: no value Send can write, nor the device's; the close question asks
// about it, and a read the window starts on its own leaves it out.
bool HasPartsGivenNotSent(const TParameterItem& Item);
// The message of a Send that found nothing to send but parameters given in part (Parameters: "P12", ...).
QString PartsGivenNotSentText(const QStringList& Parameters);
// Whether Send writes Item besides the items already marked for it. In Basic mode a waiting edit, whatever
// read ran since the edit was made (a read that left the edit out took its transfer mark with its other
// marks). In Advanced mode every used item whose edited tick is set: a waiting edit, and also a ticked row
// that holds the device's value (set back to its last value, or kept by a session that failed later on),
// which is no unsent edit but goes because the user left it ticked.
bool SendWritesItem(const TParameterItem& Item, bool BasicMode);
// Send is enabled only when something waits to be sent.
bool SendHasSomething(int EditedParameters, bool TableEdited, bool OtherSettingsEdited);
// The message of a Send that found nothing to send. TableLeftOut: an edited level-to-volume table was left
// out of this send (its filling refused and Ignore chosen, No to sending it, or left empty), so the edits
// were not none, and the message says what became of them.
QString NothingToSendText(bool TableLeftOut = false);
