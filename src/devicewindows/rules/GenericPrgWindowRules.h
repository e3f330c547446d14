#pragma once
// The decisions of the programming windows, without any widget: the user-level panel text, the changed
// marks of the identity settings, which pages get a node in the navigation tree, the wait dialog's title,
// the batch-error question and its answer, the address-conflict text and the auto-update progress text.

#include "hart/HARTCommands.h"
#include "hart/HARTNetworkTypes.h"
#include "platform/UserDialogs.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Status panel 4: nothing below 18, "SuU" 18..118, "ClU" 119..126, "SeU" from 127.
QString UserSecurityLevelPanelText(uint8_t Level);

// The identity settings the user changed, in their order.
enum class TDevSetting { PollingAddress, FinalAssemblyNumber, Tag, Descriptor, Date, Message };

class TDevSettingsChangedMarks {
public:
    bool IsSet(TDevSetting Setting) const { return FMarks[static_cast<size_t>(Setting)]; }
    // Sets the mark; true when it was clear (the window then reports the change).
    bool Mark(TDevSetting Setting);
    void Clear(TDevSetting Setting) { FMarks[static_cast<size_t>(Setting)] = false; }
    void ClearAll() { FMarks.fill(false); }
    bool Any() const;

private:
    std::array<bool, 6> FMarks {};
};

// One page of the programming window as the tree sees it.
struct TPrgPage {
    QString Caption;
    int Tag = 0;
};
// The tags the pages get: page 0 (the root) 0; every further page whose caption is not "ProfileMode" and
// whose tag is not negative the absolute index of its node (1, 2, ...); any other page -1.
QList<int> PrgPageTreeTags(const QList<TPrgPage>& Pages);

// The wait dialog's title for a batch of that system status; empty: the dialog's default title.
QString WaitDialogTitleForStatus(TSystemStatus Status);

// The question DoOneDeviceCMDError puts for a failed step, and how its answer sets the mode. WriteProtected:
// the network's cause of the error is a write the device refused for its write protection.
struct TBatchErrorQuestion {
    QString Message;
    TMsgDlgType DlgType = TMsgDlgType::mtError;
    QList<TMsgDlgBtn> Buttons;
};
TBatchErrorQuestion BatchErrorQuestion(const QString& ErrorMsg, TRetryErrorMode Proposed, bool WriteProtected);
// "Error: " + ErrorMsg, unless ErrorMsg already opens with that word (the transport's own send refusals
// read "Error: TX state active!"), so that a message never says "Error: Error: ".
QString BatchErrorText(const QString& ErrorMsg);
TRetryErrorMode BatchErrorResultMode(TRetryErrorMode Proposed, TModalResult Answer);

// "Error!\r\n"Short HART Address" Address conflict! The address ( 5) is already in use! ...".
QString AddressConflictText(int Address);

// Status panel 3 for a tick of the network's auto-repeat timer; empty for state 0.
QString AutoUpdateProgressText(int TimerStateIndex, int RemainingSeconds);

// The profile window's caption for its mode: with profile mode on and the mode shown, the base (the part
// before the first "[", one trailing blank dropped when a bracket was there) + " [Basic Mode]" or
// " [Advanced Mode]" (unchanged when it already names that mode); otherwise a caption holding "[" before
// "]" is cut before the "[".
QString ProfileModeCaption(const QString& Caption, bool ProfileModeOn, bool ShowModeInCaption, bool BasicMode);

// The values one Write sends together. It may go only when every value in the group came from the
// device or was typed by the user: a value never read is never sent.
class TWriteGroup {
public:
    explicit TWriteGroup(int Count)
        : FKnown(Count, false)
    {
    }
    // The fields were just filled from what the engine holds: each value is known exactly when the device
    // gave it (what the user had typed there is overwritten).
    void SetRead(bool FromDevice) { FKnown.fill(FromDevice); }
    // The device answered with the whole group.
    void SetAllRead() { SetRead(true); }
    // Value Index alone was just filled from what the engine holds.
    void SetReadAt(int Index, bool FromDevice);
    // The user typed value Index.
    void SetTyped(int Index) { SetReadAt(Index, true); }
    // Value Index shows neither the device's value nor a typed one (the device's could not be shown).
    void Forget(int Index) { SetReadAt(Index, false); }
    bool CanWrite() const { return !FKnown.contains(false); }

private:
    QList<bool> FKnown;
};

// The writes of the identity page, each with its own Write button: polling address (command 6), final
// assembly number (19), tag, descriptor and date (18, one request), long tag (22), message (17) and the
// maker's device ID.
enum class TIdentityWrite { PollingAddress, FinalAssemblyNumber, TagDescriptorDate, LongTag, Message, DeviceID };

// The date's place in the tag, descriptor and date group.
inline constexpr int IdentityDateValue = 2;

class TIdentityWriteGroups {
public:
    TWriteGroup& operator[](TIdentityWrite Write) { return FGroups[static_cast<size_t>(Write)]; }
    const TWriteGroup& operator[](TIdentityWrite Write) const { return FGroups[static_cast<size_t>(Write)]; }

private:
    std::array<TWriteGroup, 6> FGroups { TWriteGroup(1), TWriteGroup(1), TWriteGroup(3), TWriteGroup(1), TWriteGroup(1),
        TWriteGroup(1) };
};

// Whether the engine holds the values of Write from the device, by what its replies (and the detection)
// gave: the polling address and the device ID come with the identity.
bool IdentityWriteHeld(TIdentityWrite Write, TReplyChanges HeldFromDevice);

// The identity writes one Send makes for the changed settings, in batch order, and the changed ones it
// holds back because a value of their request was neither read nor typed. The long tag rides on the tag's
// mark (HART 7 only) and goes whenever it is known.
struct TIdentitySendPlan {
    QList<TIdentityWrite> Writes;
    QList<TIdentityWrite> HeldBack;
};
TIdentitySendPlan IdentitySendPlan(
    const TDevSettingsChangedMarks& Marks, const TIdentityWriteGroups& Groups, bool LongTagUsed);

// The warning for writes a Send held back.
QString HeldBackIdentityText(const QList<TIdentityWrite>& HeldBack);
