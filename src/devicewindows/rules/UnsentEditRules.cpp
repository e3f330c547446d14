/*
 * Answers, from plain values and parameter items, what happens to edits not yet sent when a reply
 * arrives, a read starts or Send is pressed. The item checks build on HasUnsentEdit, which passes
 * the question to TParameterTransfer, so replies, reads and Basic-mode sends agree on what counts
 * as an edit. Nothing here changes an item or keeps state: the caller passes in its counts and
 * acts on the returned plan, flag or text.
 */
#include "devicewindows/rules/UnsentEditRules.h"

#include "hart/TParameterTransfer.h"
#include "params/TParameterItem.h"

#include <QCoreApplication>

namespace {

QString UnsentEditTr(const char* Text)
{
    return QCoreApplication::translate("THARTVtlGenericPrgWForm", Text);
}

// The reply kinds that carry each identity group.
TReplyChanges IdentityGroupChanges(TIdentityWrite Group)
{
    // An Identity reply matches two groups, PollingAddress and DeviceID, so it refills both even
    // when their fields were typed.
    switch (Group) {
    case TIdentityWrite::PollingAddress:
        return { TReplyChange::PollingAddress, TReplyChange::Identity };
    case TIdentityWrite::FinalAssemblyNumber:
        return { TReplyChange::FinalAssemblyNumber };
    case TIdentityWrite::TagDescriptorDate:
        return { TReplyChange::TagDescriptorDate };
    case TIdentityWrite::LongTag:
        return { TReplyChange::LongTag };
    case TIdentityWrite::Message:
        return { TReplyChange::Message };
    case TIdentityWrite::DeviceID:
        return { TReplyChange::Identity };
    }
    // A value outside the listed cases ends here; the empty set meets no reply, so typed fields of
    // such a group stay.
    return {};
}

} // namespace

bool HasUnsentEdit(const TParameterItem& Item)
{
    return TParameterTransfer::IsUnsentEdit(Item);
}

bool ReplyReplacesItem(const TParameterItem& Item, TReplyChanges Changes, bool BeingSent)
{
    return Changes.Contains(TReplyChange::Written) || BeingSent || !HasUnsentEdit(Item);
}

bool UserReadAsksFirst(int EditedInRead)
{
    return EditedInRead > 0;
}

TUserReadPlan UserReadPlan(int EditedInRead, bool AnsweredDiscard)
{
    // With 0 edits the answer is ignored and both flags stay false; with 3, Yes gives { true,
    // false } and No gives { false, true }.
    if (!UserReadAsksFirst(EditedInRead))
        return {};
    return { AnsweredDiscard, !AnsweredDiscard };
}

TUserReadPlan WindowReadPlan()
{
    return { false, true };
}

QString DiscardChangesQuestion()
{
    return UnsentEditTr("The settings were changed and are not sent to the device.\r\nDiscard the changes?");
}

bool IdentityReplyRefillsGroup(TIdentityWrite Group, TReplyChanges Changes, bool GroupTyped)
{
    if (!GroupTyped)
        return true;
    // The product keeps the kinds both sets hold: a typed LongTag group and a reply with only
    // Message give an empty set, so the typing stays.
    return !(IdentityGroupChanges(Group) * Changes).Empty();
}

bool IsWaitingEdit(const TParameterItem& Item)
{
    return Item.GetUsed() && HasUnsentEdit(Item);
}

bool HasPartsGivenNotSent(const TParameterItem& Item)
{
    return Item.GetUsed() && Item.GetValueNotRead() && Item.GetDigitsGiven() != 0;
}

QString PartsGivenNotSentText(const QStringList& Parameters)
{
    return UnsentEditTr("Nothing to send: %1 given only in part. Nothing of a parameter is sent until every part "
                        "of it is given.")
        .arg(Parameters.join(QStringLiteral(", ")));
}

bool SendWritesItem(const TParameterItem& Item, bool BasicMode)
{
    // && binds tighter than the conditional, so the Advanced branch is both tests together; an
    // unused item gives false in either mode.
    return BasicMode ? IsWaitingEdit(Item) : Item.GetUsed() && Item.GetChecked();
}

bool SendHasSomething(int EditedParameters, bool TableEdited, bool OtherSettingsEdited)
{
    return EditedParameters > 0 || TableEdited || OtherSettingsEdited;
}

QString NothingToSendText(bool TableLeftOut)
{
    if (TableLeftOut)
        return UnsentEditTr("Nothing to send: the Linearisation Table (VMT) was left out of the send, and no other "
                            "setting was changed.");
    return UnsentEditTr("Nothing to send: no setting was changed.");
}
