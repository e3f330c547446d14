/*
 * Declares the settings that choose a bit and its display rules, and the check box that follows
 * them. Setters of the settings go through Store, which calls DoChanged only for a real change;
 * DoChanged then fires the registered links. The box owns its settings and event links, but refers
 * to the holder and the bit weakly, so either may be destroyed before it.
 */
#pragma once
// Check box of one bit of an error-mask holder: it shows the bit (or its saved value), hides and disables
// itself by the bit's UsedOn and Enabled flags, is bold while the bit is modified and not saved, and
// writes the bit when clicked. The bit is chosen by BitID (8 x byte + bit) in its CEMHSettings.

#include "controls/DevErrorMasksHolder.h"
#include "controls/IErrorMasksComponentRWBitsItem.h"
#include "controls/TComponentWatch.h"
#include "controls/TMyCustomCheckBoxEx.h"

// The using lines make the callback accessors public here; the settings pass GetOnChanged and
// GetOnBeforeDestroy to Fire as member pointers.
class TCompErrorMasksSettingsEventLink : public TBaseEventLink {
public:
    explicit TCompErrorMasksSettingsEventLink(TPersistent* AOwner = nullptr)
        : TBaseEventLink(AOwner)
    {
    }
    using TBaseEventLink::GetOnBeforeDestroy;
    using TBaseEventLink::GetOnChanged;
    using TBaseEventLink::SetOnBeforeDestroy;
    using TBaseEventLink::SetOnChanged;
};

// Bit number and display flags, with a list of links told about changes and about destruction.
class TCompErrorMasksSettingsBase : public TCompSettingsPBase {
public:
    explicit TCompErrorMasksSettingsBase(TComponent* AOwner = nullptr);
    ~TCompErrorMasksSettingsBase() override;

    int32_t GetBitID() const { return FSelBitID; }
    // Unlike the two index setters, this one checks no range. A negative number means no bit is
    // chosen.
    void SetBitID(int32_t Value) { Store(FSelBitID, Value); }
    // Bit 13 lies in byte 13 / 8 = 1, at position 13 % 8 = 5. Both getters return -1 while no bit
    // is chosen.
    int32_t GetByteIndexID() const { return FSelBitID < 0 ? -1 : FSelBitID / 8; }
    // 0 to 3; anything else (or the current byte) is ignored.
    void SetByteIndexID(int32_t Value);
    int32_t GetBitIndexIDAtByte() const { return FSelBitID < 0 ? -1 : FSelBitID % 8; }
    // 0 to 7; anything else (or the current bit) is ignored.
    void SetBitIndexIDAtByte(int32_t Value);
    bool GetInitAtLoad() const { return FSInitAtLoad; }
    void SetInitAtLoad(bool Value) { Store(FSInitAtLoad, Value); }
    bool GetCheckUsedState() const { return FCheckUsedState; }
    void SetCheckUsedState(bool Value) { Store(FCheckUsedState, Value); }
    bool GetCheckEnabledState() const { return FCheckEnabledState; }
    void SetCheckEnabledState(bool Value) { Store(FCheckEnabledState, Value); }
    // While on, the box shows the saved bit and refuses clicks.
    bool GetSavedValueModeOn() const { return FSavedValueModeOn; }
    void SetSavedValueModeOn(bool Value) { Store(FSavedValueModeOn, Value); }
    bool GetUseCaptionValueFromItemsCaptionName() const { return FUseCaptionValueFromItemsCaptionName; }
    void SetUseCaptionValueFromItemsCaptionName(bool Value) { Store(FUseCaptionValueFromItemsCaptionName, Value); }
    bool GetUseHintValueFromItemsHitInfo() const { return FUseHintValueFromItemsHitInfo; }
    void SetUseHintValueFromItemsHitInfo(bool Value) { Store(FUseHintValueFromItemsHitInfo, Value); }

    // The list refers to links owned elsewhere; the owner takes a link off with UnRegisterLink.
    void RegisterLink(TCompErrorMasksSettingsEventLink* Link) { FEventLinks.Register(Link); }
    void UnRegisterLink(TCompErrorMasksSettingsEventLink* Link) { FEventLinks.Unregister(Link); }
    // Fires the destruction notice at most once, whether called early or from the destructor.
    virtual void DoBeforeDestroy();
    void DoChanged() override;
    void AssignTo(TPersistent* Dest) override;

protected:
    // Field and Value must have the same type, as T is deduced from both. Storing an equal value
    // is silent, which also stops a listener that sets the same value again from looping.
    template <class T> void Store(T& Field, const T& Value)
    {
        if (Field != Value) {
            Field = Value;
            DoChanged();
        }
    }

private:
    // 8 x byte + bit, or -1 for none.
    int32_t FSelBitID = -1;
    // Off by default: Loaded then binds the bit without asking for a refresh of its own.
    bool FSInitAtLoad = false;
    // When off, a refresh leaves the box's visibility alone; the next flag does the same for
    // enabling.
    bool FCheckUsedState = true;
    bool FCheckEnabledState = true;
    bool FSavedValueModeOn = false;
    bool FUseCaptionValueFromItemsCaptionName = true;
    bool FUseHintValueFromItemsHitInfo = false;
    TEventLinkList<TCompErrorMasksSettingsEventLink> FEventLinks;
    // Set by the first DoBeforeDestroy and not cleared again.
    bool FDestroyProgressing = false;
};

// Adds one flag that is stored and announced like those of the base.
class TCompErrorMasksSettingsVisualCustom : public TCompErrorMasksSettingsBase {
public:
    using TCompErrorMasksSettingsBase::TCompErrorMasksSettingsBase;
    bool GetImmediatelyRefreshFromEdit() const { return FImmediatelyRefreshFromEdit; }
    void SetImmediatelyRefreshFromEdit(bool Value) { Store(FImmediatelyRefreshFromEdit, Value); }

private:
    bool FImmediatelyRefreshFromEdit = true;
};

// The settings type the check box owns and hands out; it adds nothing to its base.
class TCompErrorMasksSettingsWOnlyBitsItem : public TCompErrorMasksSettingsVisualCustom {
public:
    using TCompErrorMasksSettingsVisualCustom::TCompErrorMasksSettingsVisualCustom;
};

// Binds through the holder: setting a holder looks up the bit for the current BitID, and a change
// of settings looks it up again.
class TMyErrorMasksCheckBoxCustom : public TMyBaseCheckBox, public IErrorMasksComponentRWBitsItem {
    Q_OBJECT
public:
    explicit TMyErrorMasksCheckBoxCustom(QWidget* Parent = nullptr);
    ~TMyErrorMasksCheckBoxCustom() override;

    TDevErrorMasksHolder* GetDevErrorMasksHolder() const override { return FErrorMasksHolder->Get(); }
    void SetDevErrorMasksHolder(TDevErrorMasksHolder* Value) override;
    TErrorMasksBitsItem* GetErrorMasksBitsItem() const override { return FErrorMasksBitsItem.Get(); }
    // Null unbinds the box.
    void SetErrorMasksBitsItem(TErrorMasksBitsItem* Value) override;
    void UpdateErrorMasksBitsItem() override;
    bool GetEventLocked() const override { return FEventLocked; }
    // A plain flag, not a count. A refresh or write started while it is on returns early and so
    // does not clear a lock set from outside.
    void SetEventLocked(bool Value) override { FEventLocked = Value; }
    // The object stays the box's own; changes made through it reach the box by its OnChanged
    // callback.
    TCompErrorMasksSettingsWOnlyBitsItem* GetCEMHSettings() const { return FCEMHSettings.get(); }
    void SetCEMHSettings(TCompErrorMasksSettingsWOnlyBitsItem* Value);

    // Qt counts the grayed state as checked here, so an unread mask gives true; GetIsState tells
    // the two apart.
    bool GetIsChecked() const { return isChecked(); }
    Qt::CheckState GetIsState() const { return checkState(); }

    void Loaded() override;
    virtual void RefreshFromErrorMasksBitsItem();
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }

protected:
    // Refused for a read-only bit, in the saved-value mode, where a click writes nothing, and while the mask
    // is not read.
    void nextCheckState() override;

private:
    void Click();
    void WriteToBit();
    void SettingsChanged();
    void HolderRemoved();
    bool RefusesClicks() const;

    // Runs HolderRemoved when the holder is destroyed.
    std::unique_ptr<TComponentWatch<TDevErrorMasksHolder>> FErrorMasksHolder;
    std::unique_ptr<TBaseDevErrorMasksEventLink> FEMHLink;
    // Weak, as the bit can be removed from its collection while the box still shows it.
    TWeakRef<TErrorMasksBitsItem> FErrorMasksBitsItem;
    std::unique_ptr<TErrorMasksBitsItemEventLink> FEMBitsItemLink;
    bool FEventLocked = false;
    std::unique_ptr<TCompErrorMasksSettingsWOnlyBitsItem> FCEMHSettings;
    std::unique_ptr<TCompErrorMasksSettingsEventLink> FCEMHSettingsEventLink;
    TNotifyEvent FOnClick;
};

class TMyErrorMasksCheckBox : public TMyErrorMasksCheckBoxCustom {
    Q_OBJECT
public:
    using TMyErrorMasksCheckBoxCustom::TMyErrorMasksCheckBoxCustom;
};
