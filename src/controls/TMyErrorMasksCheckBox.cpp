/*
 * Ties a check box to one bit of an error mask. The settings give the bit's number,
 * UpdateErrorMasksBitsItem looks the bit up in the holder, SetErrorMasksBitsItem moves the event
 * link to it, and RefreshFromErrorMasksBitsItem shows its state. A click runs through
 * nextCheckState, Click and WriteToBit, which stores the new state in the bit. FEventLocked keeps
 * a refresh and a write from running inside each other.
 */
#include "controls/TMyErrorMasksCheckBox.h"

TCompErrorMasksSettingsBase::TCompErrorMasksSettingsBase(TComponent* AOwner)
    : TCompSettingsPBase(AOwner)
{
    SetName(QStringLiteral("CompErrorMasksSettings"));
}

TCompErrorMasksSettingsBase::~TCompErrorMasksSettingsBase()
{
    // Called here while FEventLinks still exists; the flag inside makes this a no-op if the notice
    // has already gone out.
    DoBeforeDestroy();
}

void TCompErrorMasksSettingsBase::SetByteIndexID(int32_t Value)
{
    if (Value == GetByteIndexID() || Value < 0 || Value > 3)
        return;
    // Keeps the bit within the byte: from 13 (byte 1, bit 5), byte 3 gives 5 + 24 = 29. With no
    // bit chosen, bit 0 is taken, so byte 2 gives 16.
    SetBitID((FSelBitID < 0 ? 0 : FSelBitID % 8) + 8 * Value);
}

void TCompErrorMasksSettingsBase::SetBitIndexIDAtByte(int32_t Value)
{
    if (Value == GetBitIndexIDAtByte() || Value < 0 || Value > 7)
        return;
    // Keeps the byte: from 13, bit 2 gives 2 + 8 = 10. With no bit chosen, byte 0 is taken.
    SetBitID(Value + 8 * (FSelBitID < 0 ? 0 : FSelBitID / 8));
}

void TCompErrorMasksSettingsBase::DoBeforeDestroy()
{
    if (FDestroyProgressing)
        return;
    // Set before firing, so a listener that calls back in here does not start a second round.
    FDestroyProgressing = true;
    FEventLinks.Fire(&TCompErrorMasksSettingsEventLink::GetOnBeforeDestroy, static_cast<TObject*>(this));
}

void TCompErrorMasksSettingsBase::DoChanged()
{
    FEventLinks.Fire(&TCompErrorMasksSettingsEventLink::GetOnChanged, static_cast<TObject*>(this));
    TCompSettingsPBase::DoChanged();
}

void TCompErrorMasksSettingsBase::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TCompErrorMasksSettingsBase*>(Dest)) {
        // The fields are written directly, not through the setters, so the target announces the
        // whole copy once. Its registered links stay its own.
        dest->FSelBitID = FSelBitID;
        dest->FSInitAtLoad = FSInitAtLoad;
        dest->FCheckUsedState = FCheckUsedState;
        dest->FCheckEnabledState = FCheckEnabledState;
        dest->FSavedValueModeOn = FSavedValueModeOn;
        dest->FUseCaptionValueFromItemsCaptionName = FUseCaptionValueFromItemsCaptionName;
        dest->FUseHintValueFromItemsHitInfo = FUseHintValueFromItemsHitInfo;
        dest->DoChanged();
        return;
    }
    TCompSettingsPBase::AssignTo(Dest);
}

TMyErrorMasksCheckBoxCustom::TMyErrorMasksCheckBoxCustom(QWidget* Parent)
    : TMyBaseCheckBox(Parent)
    , FErrorMasksHolder(std::make_unique<TComponentWatch<TDevErrorMasksHolder>>([this] { HolderRemoved(); }))
    , FEMHLink(std::make_unique<TBaseDevErrorMasksEventLink>())
    , FEMBitsItemLink(std::make_unique<TErrorMasksBitsItemEventLink>())
    , FCEMHSettings(std::make_unique<TCompErrorMasksSettingsWOnlyBitsItem>())
    , FCEMHSettingsEventLink(std::make_unique<TCompErrorMasksSettingsEventLink>())
{
    FEMHLink->SetOnChanged([this](TObject*) { RefreshFromErrorMasksBitsItem(); });
    FEMBitsItemLink->SetOnChanged([this](TObject*) { RefreshFromErrorMasksBitsItem(); });
    // A bit removed from its collection unbinds the box, which is then disabled.
    FEMBitsItemLink->SetOnBeforeDestroy([this](TObject*) {
        // The weak reference is dropped directly; SetErrorMasksBitsItem would call UnRegisterLink
        // on a bit that is being destroyed.
        FErrorMasksBitsItem.Reset();
        setEnabled(false);
    });
    FCEMHSettings->OnChanged = [this](TObject*) { SettingsChanged(); };
    FCEMHSettingsEventLink->SetOnChanged([this](TObject*) { SettingsChanged(); });
    connect(this, &QCheckBox::clicked, this, &TMyErrorMasksCheckBoxCustom::Click);
}

TMyErrorMasksCheckBoxCustom::~TMyErrorMasksCheckBoxCustom()
{
    // Takes both links off the holder and the bit while the link objects still exist.
    SetDevErrorMasksHolder(nullptr);
    // The settings outlive this destructor body, so their callback into the box is cut first.
    FCEMHSettings->OnChanged = nullptr;
}

void TMyErrorMasksCheckBoxCustom::SetDevErrorMasksHolder(TDevErrorMasksHolder* Value)
{
    TDevErrorMasksHolder* current = FErrorMasksHolder->Get();
    if (current == Value)
        return;
    if (current) {
        current->UnRegisterLink(FEMHLink.get());
        // Runs while the old holder is still set, because the refresh returns at once without a
        // holder and would not disable the box.
        SetErrorMasksBitsItem(nullptr);
    }
    // The new holder has to be in place before its bit is bound, for the refresh that binding sets
    // off.
    FErrorMasksHolder->Set(Value);
    if (Value) {
        SetErrorMasksBitsItem(Value->GetErrorMasksBits()->FoundItemByByteBitID(FCEMHSettings->GetBitID()));
        Value->RegisterLink(FEMHLink.get());
    }
}

void TMyErrorMasksCheckBoxCustom::HolderRemoved()
{
    // Drops the bit alone; the box keeps the look it had.
    FErrorMasksBitsItem.Reset();
}

void TMyErrorMasksCheckBoxCustom::SetErrorMasksBitsItem(TErrorMasksBitsItem* Value)
{
    if (FErrorMasksBitsItem.Holds(Value))
        return;
    // The link is moved from the old bit to the new one, so changes of a bit no longer shown do
    // not reach the box.
    if (TErrorMasksBitsItem* old = FErrorMasksBitsItem.Get())
        old->UnRegisterLink(FEMBitsItemLink.get());
    FErrorMasksBitsItem.Reset(Value);
    if (Value)
        Value->RegisterLink(FEMBitsItemLink.get());
    // During loading the bit is bound without a refresh; Loaded runs one later if InitAtLoad is
    // set.
    if (!IsLoading())
        RefreshFromErrorMasksBitsItem();
}

void TMyErrorMasksCheckBoxCustom::UpdateErrorMasksBitsItem()
{
    if (TDevErrorMasksHolder* holder = FErrorMasksHolder->Get())
        SetErrorMasksBitsItem(holder->GetErrorMasksBits()->FoundItemByByteBitID(FCEMHSettings->GetBitID()));
}

void TMyErrorMasksCheckBoxCustom::SetCEMHSettings(TCompErrorMasksSettingsWOnlyBitsItem* Value)
{
    // Copies the contents; the box keeps its own settings object and the caller keeps Value. Null
    // and the box's own object are ignored.
    if (Value && Value != FCEMHSettings.get())
        FCEMHSettings->Assign(Value);
    update();
}

void TMyErrorMasksCheckBoxCustom::SettingsChanged()
{
    UpdateErrorMasksBitsItem();
    // Needed even after the update, which returns early when the bit is the same: a switch to
    // saved-value mode changes what is shown but not the bit.
    RefreshFromErrorMasksBitsItem();
    update();
}

void TMyErrorMasksCheckBoxCustom::Loaded()
{
    TMyBaseCheckBox::Loaded();
    UpdateErrorMasksBitsItem();
    if (FCEMHSettings->GetInitAtLoad())
        RefreshFromErrorMasksBitsItem();
}

void TMyErrorMasksCheckBoxCustom::RefreshFromErrorMasksBitsItem()
{
    if (!FErrorMasksHolder->Get() || FEventLocked)
        return;
    TErrorMasksBitsItem* bit = FErrorMasksBitsItem.Get();
    if (!bit) {
        setEnabled(false);
        return;
    }
    // Changing the box below can set off further calls; while the lock is on, a nested refresh or
    // write returns at once.
    FEventLocked = true;
    // With a check turned off, visibility or enabling is left as it is, for other code to control.
    if (FCEMHSettings->GetCheckUsedState())
        setVisible(bit->GetUsedOn());
    if (FCEMHSettings->GetCheckEnabledState())
        setEnabled(bit->GetEnabled());
    QFont bold = font();
    bold.setBold(bit->GetModified());
    setFont(bold);
    // A mask the device gave no value for has no bit set or clear: the box shows its third state and the
    // reason, and takes no click, for one bit would make a whole mask of bits nobody chose. The mask's
    // value field takes the whole value.
    QString reason;
    const bool notRead = FErrorMasksHolder->Get()->GetMaskNotRead(&reason);
    static constexpr const char* ownHint = "levraOwnHint";
    // Saves the box's own hint once. Without the isValid test a second refresh of an unread mask
    // would save the reason text as the own hint.
    if (notRead && !property(ownHint).isValid())
        setProperty(ownHint, toolTip());
    if (!notRead && property(ownHint).isValid()) {
        setToolTip(property(ownHint).toString());
        // An invalid QVariant removes the dynamic property, so the next unread mask saves the hint
        // afresh.
        setProperty(ownHint, QVariant());
    }
    if (notRead) {
        setToolTip(reason);
        setCheckState(Qt::PartiallyChecked);
    } else {
        const bool set = FCEMHSettings->GetSavedValueModeOn() ? bit->GetSavedValue() : bit->GetValue();
        setCheckState(set ? Qt::Checked : Qt::Unchecked);
    }
    FEventLocked = false;
}

bool TMyErrorMasksCheckBoxCustom::RefusesClicks() const
{
    // Asked by both nextCheckState and WriteToBit, so that the box's look and the bit refuse a
    // click under the same conditions.
    const TErrorMasksBitsItem* bit = FErrorMasksBitsItem.Get();
    return (bit && bit->GetReadOnly()) || FCEMHSettings->GetSavedValueModeOn()
        || (FErrorMasksHolder->Get() && FErrorMasksHolder->Get()->GetMaskNotRead());
}

// The saved-value mode writes nothing, so the box must not change either: it keeps showing the saved bit.
void TMyErrorMasksCheckBoxCustom::nextCheckState()
{
    if (!RefusesClicks())
        TMyBaseCheckBox::nextCheckState();
}

void TMyErrorMasksCheckBoxCustom::Click()
{
    // The bit is written before the handler runs. The handler is called even when the write was
    // refused.
    WriteToBit();
    CallEvent(FOnClick, this);
}

void TMyErrorMasksCheckBoxCustom::WriteToBit()
{
    TErrorMasksBitsItem* bit = FErrorMasksBitsItem.Get();
    if (!FErrorMasksHolder->Get() || !bit || FEventLocked || RefusesClicks())
        return;
    FEventLocked = true;
    // Read before the box is corrected, so a grayed box writes false.
    const Qt::CheckState state = checkState();
    if (state == Qt::PartiallyChecked && !isTristate())
        setCheckState(Qt::Unchecked);
    bit->SetValue(state == Qt::Checked);
    FEventLocked = false;
    // The box's own refresh was held back by the lock while the bit changed; run it now so the box turns
    // bold with its own click.
    RefreshFromErrorMasksBitsItem();
}
