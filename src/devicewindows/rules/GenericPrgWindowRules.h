#pragma once
// The decisions of the programming windows, without any widget: the user-level panel text, the changed
// marks of the identity settings, which pages get a node in the navigation tree, the wait dialog's title,
// the batch-error question and its answer, the address-conflict text and the auto-update progress text.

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
    // The device answered with the whole group.
    void SetAllRead() { FKnown.fill(true); }
    // The user typed value Index.
    void SetTyped(int Index);
    bool CanWrite() const { return !FKnown.contains(false); }

private:
    QList<bool> FKnown;
};
