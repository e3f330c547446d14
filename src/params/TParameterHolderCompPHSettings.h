#pragma once
// The firmware-version binding of a parameter holder: ties the holder's ActualVersion to the value of one
// parameter of its table (by parameter number and digit), or holds a version set directly. The version
// from the item follows the item's changes: a float value truncated toward zero (0 when negative), an
// integer value (0 when negative), a byte value; a string item gives no version.

#include "foundation/WeakRef.h"
#include "params/ParamItemTypes.h"
#include "params/TCompSettingsPBase.h"
#include "params/TParamItemEventLink.h"

#include <memory>

class TBaseParamItem;
class TParameterHolderV3;

class TParameterHolderCompPHSettingsCustom : public TCompSettingsPBase {
public:
    // When AOwner is a parameter holder it becomes the binding's holder.
    explicit TParameterHolderCompPHSettingsCustom(TComponent* AOwner);
    ~TParameterHolderCompPHSettingsCustom() override;

    // The version from the bound item while one is bound, else the version set directly.
    uint32_t GetActualVersion() const;
    void SetActualVersion(uint32_t Value);
    TParameterHolderV3* GetParameterHolder() const { return FParameterHolder; }
    // A different holder: the old one is released with the bound item; the new one is watched and the
    // item of ParameterNumberID and ParameterDigit bound.
    void SetParameterHolder(TParameterHolderV3* Value);
    int32_t GetParameterNumberID() const { return FSParameterNumberID; }
    void SetParameterNumberID(int32_t Value);
    int32_t GetParameterItemID() const { return FSParameterID; }
    void SetParameterItemID(int32_t Value);
    TParamDigitSType GetParameterDigit() const { return FSParameterDigit; }
    void SetParameterDigit(TParamDigitSType Value);
    bool GetInitAtLoad() const { return FSInitAtLoad; }
    void SetInitAtLoad(bool Value);
    TBaseParamItem* GetParameterItem() const { return FParameterItem.Get(); }

    // After the holder's table was read: the item is looked up again; with InitAtLoad the version is
    // taken from it.
    virtual void Loaded();
    // Looks the item up again and takes the version from it (after the table was replaced).
    void RebindItem();
    // Into another binding: number, item ID, digit, InitAtLoad and the directly set version, then the
    // destination's change hook.
    void AssignTo(TPersistent* Dest) override;

protected:
    // The change hook: OnChanged, then the item is looked up again and the version taken from it.
    void DoChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void BindItem(TBaseParamItem* aItem);
    void LookUpItem();
    void RecomputeVersion();

    int32_t FSParameterNumberID = -1;
    int32_t FSParameterID = -1;
    TParamDigitSType FSParameterDigit = TParamDigitSType::pdst_NotSegmented;
    bool FSInitAtLoad = false;
    bool FDestroyProgressing = false;
    bool FLoading = false;
    TParameterHolderV3* FParameterHolder = nullptr;
    TWeakRef<TBaseParamItem> FParameterItem;
    std::unique_ptr<TParamItemEventLink> FParameterItemLink;
    bool FEventLocked = false;
    uint32_t FVersionValueFromParam = 0;
    uint32_t FActualVersionValue = 0;
};

class TParameterHolderCompPHSettings : public TParameterHolderCompPHSettingsCustom {
public:
    explicit TParameterHolderCompPHSettings(TComponent* AOwner);
};
