#pragma once
// One echo-map information parameter: a device parameter, named by number and digit, shown beside an echo
// map. Bound to a parameter item of a TParameterHolderV3 it reads and writes value, text, unit, caption and
// security word through that item; unbound it keeps its own copies. The binding is weak: a parameter item
// that is freed simply unbinds.
//
// Links (TEchomapInfoParamItemEventLink) hear OnChanged outside the item's brackets, OnValueChanged,
// OnValidChanged, the outermost OnBeginUpdate and OnEndUpdate, and OnBeforeDestroy.

#include "echo/TEchoMapInfoParamEventLinks.h"
#include "foundation/EventLinkList.h"
#include "foundation/TBaseItem.h"
#include "foundation/WeakRef.h"
#include "params/ParamItemTypes.h"
#include "params/TBaseParamItem.h"

#include <memory>

class TEchoMapInfoParamItems;

class TEchoMapInfoParamItem : public TBaseItem {
public:
    TEchoMapInfoParamItem();
    ~TEchoMapInfoParamItem() override;

    TEchoMapInfoParamItems* GetList() const;

    // Into another info item: effective security word, the switches, marks, number, digit, group, binding,
    // own value, text, unit, caption, ValueValid and SelectedToDownload, then the base item's fields.
    void AssignTo(TPersistent* Dest) override;
    // "P%0.2d_%s" with number and caption; "P%0.2d" without a caption.
    QString GetDisplayName() const override;
    void Changed(bool AllItems) override;
    // "" for a negative number, "P31_A" for digits A to D, else "P04".
    QString GetShortName() const;

    // Bound: the parameter item's answer (SetValue(double)) or true (SetValue(text)). Unbound: stores a
    // differing value, reports ValueChanged and answers false.
    bool SetValue(double aValue);
    bool SetValue(const QString& aValue);
    double GetValueInFloat() const;
    QString GetValueInStr() const;
    QString GetValueUnit() const;
    void SetValueUnit(const QString& Value);
    uint8_t GetValueUnitCode() const;
    void SetValueUnitCode(uint8_t Value);
    QString GetCaption() const;
    void SetCaption(const QString& Value);
    bool GetValueValid() const { return FParamValueValid; }
    void SetValueValid(bool Value);
    bool GetValueChanged() const;
    void SetValueChanged(bool Value);
    // What became of a value the device was sent and did not keep, as the parameter list's row states it
    // (refused, not sent, not kept, unknown); empty for a value the device gave or kept. A note of the
    // window that wrote it: not copied by AssignTo, not saved.
    QString GetStatus() const { return FStatus; }
    void SetStatus(const QString& Value) { Store(FStatus, Value); }

    // The effective word: the own one when unbound or kept separate, else the parameter item's.
    uint16_t GetSecurityLevel() const;
    void SetSecurityLevel(uint16_t Value);
    bool IsReadAccess() const;
    bool IsWriteAccess() const;
    bool IsReadOnly() const;
    bool IsWriteOnly() const;
    bool IsVisibleMe(uint16_t user_security_level) const;
    bool IsEditableMe(uint16_t user_security_level) const;
    bool IsReadableMe(uint16_t user_security_level) const { return IsVisibleMe(user_security_level) && IsReadAccess(); }
    bool IsWriteableMe(uint16_t user_security_level) const
    {
        return IsEditableMe(user_security_level) && IsWriteAccess();
    }

    TBaseParamItem* GetParamItem() const { return FParamItem.Get(); }
    // Moves the item's link from the old parameter item to the new one (null unbinds).
    void SetParamItem(TBaseParamItem* Value);

    bool GetUseSecurityLevelSeparetFromParamItem() const { return FUseSecurityLevelSeparetFromParamItem; }
    void SetUseSecurityLevelSeparetFromParamItem(bool Value) { FUseSecurityLevelSeparetFromParamItem = Value; }
    bool GetWriteSecurityLevelValueToParamItemEnabled() const { return FWriteSecurityLevelValueToParamItemEnabled; }
    void SetWriteSecurityLevelValueToParamItemEnabled(bool Value)
    {
        FWriteSecurityLevelValueToParamItemEnabled = Value;
    }
    bool GetUsedOn() const { return FUsedOn; }
    void SetUsedOn(bool Value) { Store(FUsedOn, Value); }
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool Value) { Store(FChecked, Value); }
    bool GetUplDwnChecked() const { return FUplDwlChecked; }
    void SetUplDwnChecked(bool Value) { Store(FUplDwlChecked, Value); }
    bool GetSelected() const { return FSelected; }
    void SetSelected(bool Value);
    bool GetSelectedToDownload() const { return FSelectedToDownload; }
    void SetSelectedToDownload(bool Value) { Store(FSelectedToDownload, Value); }
    int32_t GetItemNumberID() const { return FParamItemNID; }
    // Stores a differing number (or digit), has the owning component rebind this item, then Changed.
    void SetItemNumberID(int32_t Value);
    TParamDigitSType GetItemDigit() const { return FParamItemDigit; }
    void SetItemDigit(TParamDigitSType Value);
    int32_t GetGroupID() const { return FGroupID; }
    void SetGroupID(int32_t Value) { Store(FGroupID, Value); }

    void RegisterLink(TEchomapInfoParamItemEventLink* aEventLink) { FEventLinkList.Register(aEventLink); }
    void UnRegisterLink(TEchomapInfoParamItemEventLink* aEventLink) { FEventLinkList.Unregister(aEventLink); }

protected:
    void Init() override;
    void DoDestroy() override;
    void ValueChanged() override;
    void ValidChanged() override;
    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    virtual void DoSelectedChange();

private:
    void AskRebind();

    uint16_t FSecurityLevel = 0xC0FF;
    bool FUseSecurityLevelSeparetFromParamItem = false;
    bool FWriteSecurityLevelValueToParamItemEnabled = false;
    bool FUsedOn = true;
    bool FChecked = false;
    bool FUplDwlChecked = false;
    bool FSelected = false;
    int32_t FParamItemNID = -1;
    TParamDigitSType FParamItemDigit = TParamDigitSType::pdst_NotSegmented;
    int32_t FGroupID = -1;
    TWeakRef<TBaseParamItem> FParamItem;
    std::unique_ptr<TParamItemEventLink> FParamItemLink;
    QString FParamCaption;
    double FParamValue = -1.0;
    QString FParamValueInStr;
    QString FParamValueUnitStr;
    uint8_t FParamValueUnitCode = 0;
    bool FParamValueValid = false;
    bool FParamValueChanged = false;
    bool FSelectedToDownload = false;
    QString FStatus;
    TEventLinkList<TEchomapInfoParamItemEventLink> FEventLinkList;
};
