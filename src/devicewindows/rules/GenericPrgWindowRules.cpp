/*
 * Takes the programming windows' decisions as functions of their arguments: panel texts, tree
 * tags, batch-error handling, captions and identity writes. A failed step passes through
 * BatchErrorQuestion, and the user's answer then goes with the same proposed mode to
 * BatchErrorResultMode. For a Send, the changed marks select the requests, the write groups decide
 * which may go, and HeldBackIdentityText words the rest.
 */
#include "devicewindows/rules/GenericPrgWindowRules.h"

#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString PrgRulesTr(const char* Text)
{
    return QCoreApplication::translate("THARTGenericPrgWForm", Text);
}

} // namespace

QString UserSecurityLevelPanelText(uint8_t Level)
{
    if (Level < 18)
        return {};
    if (Level < 119)
        return QStringLiteral("SuU");
    if (Level < 127)
        return QStringLiteral("ClU");
    return QStringLiteral("SeU");
}

bool TDevSettingsChangedMarks::Mark(TDevSetting Setting)
{
    // A reference, so that the assignment below reaches the stored mark.
    bool& mark = FMarks[static_cast<size_t>(Setting)];
    if (mark)
        return false;
    mark = true;
    return true;
}

bool TDevSettingsChangedMarks::Any() const
{
    for (bool mark : FMarks)
        if (mark)
            return true;
    return false;
}

QList<int> PrgPageTreeTags(const QList<TPrgPage>& Pages)
{
    QList<int> tags;
    // Advances only for pages that get a node, so indexes stay without gaps. Tags 0, 5, -3, 2 with
    // ordinary captions give 0, 1, -1, 2.
    int node = 0;
    for (int i = 0; i < Pages.size(); ++i) {
        // The first page is the root whatever its caption or tag.
        if (i == 0) {
            tags << 0;
            continue;
        }
        const TPrgPage& page = Pages[i];
        if (page.Caption == QLatin1String("ProfileMode") || page.Tag < 0) {
            tags << -1;
            continue;
        }
        tags << ++node;
    }
    return tags;
}

QString WaitDialogTitleForStatus(TSystemStatus Status)
{
    switch (Status) {
    case TSystemStatus::sys_stat_GetDevSTATUS:
        return PrgRulesTr("The device status query...");
    case TSystemStatus::sys_stat_GETParams:
    case TSystemStatus::sys_stat_ReadSettings:
        return PrgRulesTr("Device parameters, settings reading...");
    case TSystemStatus::sys_stat_SendParams:
        return PrgRulesTr("Uploading the device settings...");
    default:
        return {};
    }
}

TBatchErrorQuestion BatchErrorQuestion(const QString& ErrorMsg, TRetryErrorMode Proposed, bool WriteProtected)
{
    const QString error = BatchErrorText(ErrorMsg);
    switch (Proposed) {
    case TRetryErrorMode::rt_errMode_immediately_end_process:
    case TRetryErrorMode::rt_errMode_EndError:
        // The password text replaces the step's own error, and only where the batch ends anyway;
        // the modes that allow a retry show the error itself.
        if (WriteProtected)
            return { PrgRulesTr("The device is password protected!\r\nThe entered password is wrong, enter the "
                                "correct password and try again!"),
                TMsgDlgType::mtError, { TMsgDlgBtn::mbOK } };
        return { error, TMsgDlgType::mtError, { TMsgDlgBtn::mbOK } };
    case TRetryErrorMode::rt_errMode_Next:
        // Ignore is offered for this mode alone, matching BatchErrorResultMode, which accepts that
        // answer only here.
        return { error + QStringLiteral("\r\n") + PrgRulesTr("Retry, Cancel, or jump to the next item (Ignore)?"),
            TMsgDlgType::mtError, { TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbIgnore } };
    default:
        return { error, TMsgDlgType::mtError, { TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbRetry } };
    }
}

QString BatchErrorText(const QString& ErrorMsg)
{
    const QString prefix = PrgRulesTr("Error: ");
    // Both the English and the translated prefix are tested, since a message may arrive already
    // opened by either.
    if (ErrorMsg.startsWith(QStringLiteral("Error: ")) || ErrorMsg.startsWith(prefix))
        return ErrorMsg;
    return prefix + ErrorMsg;
}

TRetryErrorMode BatchErrorResultMode(TRetryErrorMode Proposed, TModalResult Answer)
{
    // These modes offer only OK, so the answer cannot change the outcome.
    switch (Proposed) {
    case TRetryErrorMode::rt_errMode_immediately_end_process:
    case TRetryErrorMode::rt_errMode_EndError:
        return Proposed;
    default:
        break;
    }
    if (Answer == TModalResult::mrCancel)
        return TRetryErrorMode::rt_errMode_End;
    if (Answer == TModalResult::mrRetry)
        return TRetryErrorMode::rt_errMode_Retry;
    if (Answer == TModalResult::mrIgnore && Proposed == TRetryErrorMode::rt_errMode_Next)
        return TRetryErrorMode::rt_errMode_Next;
    // Any other answer leaves the proposed mode standing, including Ignore where it was not
    // offered.
    return Proposed;
}

QString AddressConflictText(int Address)
{
    // "% d": the blank is read as no flag, so the number shows without padding.
    return Format(PrgRulesTr("Error!\r\n\"Short HART Address\" Address conflict! The address (% d) is already in use! "
                             "\r\nKeep this a new address or change?"),
        { Address });
}

QString AutoUpdateProgressText(int TimerStateIndex, int RemainingSeconds)
{
    switch (TimerStateIndex) {
    case 0:
        return {};
    case 3: {
        // A negative remainder counts as zero, so no minus sign reaches the text. 3725 seconds
        // show as "1:02:05".
        const int seconds = std::max(RemainingSeconds, 0);
        const QString remaining
            = Format(QStringLiteral("%d:%0.2d:%0.2d"), { seconds / 3600, seconds / 60 % 60, seconds % 60 });
        return Format(PrgRulesTr("Auto update in progress... ( %s )"), { remaining });
    }
    default:
        return PrgRulesTr("Auto update in progress... Reading data");
    }
}

QString ProfileModeCaption(const QString& Caption, bool ProfileModeOn, bool ShowModeInCaption, bool BasicMode)
{
    const int open = Caption.indexOf(QLatin1Char('['));
    // Searched from the "[" onwards, so a "]" standing earlier in the caption does not count as
    // its partner.
    const int close = open >= 0 ? Caption.indexOf(QLatin1Char(']'), open) : -1;
    const bool bracketed = open >= 0 && close > open;
    if (!(ProfileModeOn && ShowModeInCaption))
        return bracketed ? Caption.left(open) : Caption;
    // For "Profile [Basic Mode]" switched to advanced, base becomes "Profile" and current "Basic
    // Mode", which gives "Profile [Advanced Mode]". Text behind the closing bracket is dropped in
    // the rebuilt caption.
    QString base = open >= 0 ? Caption.left(open) : Caption;
    const QString current = bracketed ? Caption.mid(open + 1, close - open - 1) : QString();
    if (bracketed && base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    const QString wanted
        = (BasicMode ? PrgRulesTr("Basic") : PrgRulesTr("Advanced")) + QLatin1Char(' ') + PrgRulesTr("Mode");
    if (current == wanted)
        return Caption;
    return base + QStringLiteral(" [") + wanted + QLatin1Char(']');
}

void TWriteGroup::SetReadAt(int Index, bool FromDevice)
{
    // An index outside the group is ignored. SetTyped and Forget come through here too, so they
    // share this guard.
    if (Index >= 0 && Index < FKnown.size())
        FKnown[Index] = FromDevice;
}

bool IdentityWriteHeld(TIdentityWrite Write, TReplyChanges HeldFromDevice)
{
    using W = TIdentityWrite;
    switch (Write) {
    case W::PollingAddress:
        // Either reply is enough, as the address can also become known without the full identity.
        return HeldFromDevice.Contains(TReplyChange::Identity) || HeldFromDevice.Contains(TReplyChange::PollingAddress);
    case W::DeviceID:
        return HeldFromDevice.Contains(TReplyChange::Identity);
    case W::FinalAssemblyNumber:
        return HeldFromDevice.Contains(TReplyChange::FinalAssemblyNumber);
    case W::TagDescriptorDate:
        return HeldFromDevice.Contains(TReplyChange::TagDescriptorDate);
    case W::LongTag:
        return HeldFromDevice.Contains(TReplyChange::LongTag);
    case W::Message:
        return HeldFromDevice.Contains(TReplyChange::Message);
    }
    return false;
}

// The order of the add calls is the order of the writes. DeviceID never appears in the plan,
// because no changed mark stands for it.
TIdentitySendPlan IdentitySendPlan(
    const TDevSettingsChangedMarks& Marks, const TIdentityWriteGroups& Groups, bool LongTagUsed)
{
    using W = TIdentityWrite;
    TIdentitySendPlan plan;
    auto add = [&](W Write, bool Changed) {
        if (!Changed)
            return;
        (Groups[Write].CanWrite() ? plan.Writes : plan.HeldBack).append(Write);
    };
    add(W::PollingAddress, Marks.IsSet(TDevSetting::PollingAddress));
    add(W::FinalAssemblyNumber, Marks.IsSet(TDevSetting::FinalAssemblyNumber));
    // The three values share one request, so one mark sends them all and all three must be known.
    // Changing only the tag while the date is unknown puts the whole request in HeldBack.
    const bool tagChanged
        = Marks.IsSet(TDevSetting::Tag) || Marks.IsSet(TDevSetting::Descriptor) || Marks.IsSet(TDevSetting::Date);
    add(W::TagDescriptorDate, tagChanged);
    // The tag's mark is the long tag's too: a long tag nobody read or typed is left as the device has it.
    if (tagChanged && LongTagUsed && Groups[W::LongTag].CanWrite())
        plan.Writes.append(W::LongTag);
    add(W::Message, Marks.IsSet(TDevSetting::Message));
    return plan;
}

QString HeldBackIdentityText(const QList<TIdentityWrite>& HeldBack)
{
    QStringList names;
    for (TIdentityWrite write : HeldBack) {
        // A new TIdentityWrite needs a case here, or its name is silently left out of the warning.
        switch (write) {
        case TIdentityWrite::PollingAddress:
            names << PrgRulesTr("polling address");
            break;
        case TIdentityWrite::FinalAssemblyNumber:
            names << PrgRulesTr("final assembly number");
            break;
        case TIdentityWrite::TagDescriptorDate:
            names << PrgRulesTr("tag, descriptor and date");
            break;
        case TIdentityWrite::LongTag:
            names << PrgRulesTr("long tag");
            break;
        case TIdentityWrite::Message:
            names << PrgRulesTr("message");
            break;
        case TIdentityWrite::DeviceID:
            names << PrgRulesTr("device ID");
            break;
        }
    }
    // An empty list still produces the full sentence, so callers should ask for it only when
    // something was held back.
    return Format(PrgRulesTr("Not sent: %s.\r\nThese values were neither read from the device nor typed: "
                             "read them or type each of them first."),
        { names.join(QStringLiteral("; ")) });
}
