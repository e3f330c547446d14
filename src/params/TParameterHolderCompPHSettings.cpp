/*
 * Turns the value of one table parameter into an unsigned version number and announces when it
 * changes. Holder, number and digit select the item; the binding hangs its event link on it, so a
 * change there runs RecomputeVersion, which stores the number and calls DoChanged. DoChanged looks
 * the item up and recomputes in turn, and FEventLocked ends that circle. FLoading and
 * FDestroyProgressing keep BindItem from recomputing during loading and teardown.
 */
#include "params/TParameterHolderCompPHSettings.h"

#include "params/TBaseParamItem.h"
#include "params/TParameterHolderV3.h"

#include <algorithm>
#include <cmath>

TParameterHolderCompPHSettingsCustom::TParameterHolderCompPHSettingsCustom(TComponent* AOwner)
    : TCompSettingsPBase(AOwner)
    , FParameterItemLink(std::make_unique<TParamItemEventLink>(this))
{
    FParameterItemLink->SetOnChanged([this](TObject*) { RecomputeVersion(); });
    if (auto* holder = dynamic_cast<TParameterHolderV3*>(AOwner))
        SetParameterHolder(holder);
}

TParameterHolderCompPHSettingsCustom::~TParameterHolderCompPHSettingsCustom()
{
    // Set first so that BindItem stops after unregistering the link, which is still alive here
    // because members are destroyed only after this body.
    FDestroyProgressing = true;
    SetParameterHolder(nullptr);
}

uint32_t TParameterHolderCompPHSettingsCustom::GetActualVersion() const
{
    return FParameterItem.Get() ? FVersionValueFromParam : FActualVersionValue;
}

void TParameterHolderCompPHSettingsCustom::SetActualVersion(uint32_t Value)
{
    if (Value == FActualVersionValue)
        return;
    FActualVersionValue = Value;
    DoChanged();
}

void TParameterHolderCompPHSettingsCustom::SetParameterHolder(TParameterHolderV3* Value)
{
    if (Value == FParameterHolder)
        return;
    if (FParameterHolder) {
        FParameterHolder->RemoveFreeNotification(this);
        BindItem(nullptr);
    }
    FParameterHolder = Value;
    if (FParameterHolder) {
        FParameterHolder->FreeNotification(this);
        LookUpItem();
    }
}

void TParameterHolderCompPHSettingsCustom::SetParameterNumberID(int32_t Value)
{
    if (Value == FSParameterNumberID)
        return;
    FSParameterNumberID = Value;
    DoChanged();
}

void TParameterHolderCompPHSettingsCustom::SetParameterItemID(int32_t Value)
{
    if (Value == FSParameterID)
        return;
    FSParameterID = Value;
    DoChanged();
}

void TParameterHolderCompPHSettingsCustom::SetParameterDigit(TParamDigitSType Value)
{
    if (Value == FSParameterDigit)
        return;
    FSParameterDigit = Value;
    DoChanged();
}

void TParameterHolderCompPHSettingsCustom::SetInitAtLoad(bool Value)
{
    if (Value == FSInitAtLoad)
        return;
    FSInitAtLoad = Value;
    DoChanged();
}

void TParameterHolderCompPHSettingsCustom::BindItem(TBaseParamItem* aItem)
{
    if (FParameterItem.Holds(aItem))
        return;
    if (TBaseParamItem* old = FParameterItem.Get())
        old->UnRegisterLink(FParameterItemLink.get());
    FParameterItem.Reset(aItem);
    if (aItem)
        aItem->RegisterLink(FParameterItemLink.get());
    if (!FLoading && !FDestroyProgressing)
        RecomputeVersion();
}

void TParameterHolderCompPHSettingsCustom::LookUpItem()
{
    TParameterItemsPHV3* items = FParameterHolder ? FParameterHolder->GetParameters() : nullptr;
    BindItem(items ? items->GetItemByParamNumberIDAndParamDigitSType(FSParameterNumberID, FSParameterDigit) : nullptr);
}

void TParameterHolderCompPHSettingsCustom::DoChanged()
{
    // Listeners run before the lookup, so after a new number or digit they still see the earlier
    // version; if the newly found item gives a different one, RecomputeVersion raises a second
    // change.
    TCompSettingsPBase::DoChanged();
    if (FDestroyProgressing)
        return;
    LookUpItem();
    RecomputeVersion();
}

void TParameterHolderCompPHSettingsCustom::Loaded()
{
    FLoading = true;
    LookUpItem();
    FLoading = false;
    // The lookup ran with FLoading set, so without FSInitAtLoad a newly bound item leaves
    // FVersionValueFromParam as it was until the next recomputation.
    if (FSInitAtLoad)
        RecomputeVersion();
}

void TParameterHolderCompPHSettingsCustom::RebindItem()
{
    LookUpItem();
    RecomputeVersion();
}

void TParameterHolderCompPHSettingsCustom::RecomputeVersion()
{
    TBaseParamItem* item = FParameterItem.Get();
    if (!FParameterHolder || !item || FEventLocked)
        return;
    FEventLocked = true;
    try {
        double value = 0;
        // A string item, or one that gives no number, leaves the last version standing. Otherwise
        // 7.9 becomes 7, -1 and NaN become 0, and 5000000000 is capped at 4294967295, since
        // converting a larger double to uint32_t is undefined.
        if (item->GetParameterType() != TParamValueType::pvt_String && item->GetValueAsDouble(value)) {
            // Negative (or unreadable) versions count as 0; fractions are cut off.
            const uint32_t version = std::isfinite(value) && value >= 0
                ? static_cast<uint32_t>(std::min(std::trunc(value), 4294967295.0))
                : 0;
            if (version != FVersionValueFromParam) {
                FVersionValueFromParam = version;
                DoChanged();
            }
        }
    } catch (...) {
        // Unlocks when a listener throws; otherwise no later change of the item would be taken
        // over.
        FEventLocked = false;
        throw;
    }
    FEventLocked = false;
}

void TParameterHolderCompPHSettingsCustom::Notification(TComponent* AComponent, TOperation Operation)
{
    TCompSettingsPBase::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FParameterHolder) {
        // The holder is going away, so both references are dropped without calling into it;
        // GetActualVersion then falls back to the directly set version.
        FParameterHolder = nullptr;
        FParameterItem.Reset();
    }
}

void TParameterHolderCompPHSettingsCustom::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TParameterHolderCompPHSettingsCustom*>(Dest);
    if (!dest) {
        TCompSettingsPBase::AssignTo(Dest);
        return;
    }
    // Written directly, not through the setters, so the change hook runs after all fields are in
    // place. The holder is not copied: the destination searches its own.
    dest->FSParameterNumberID = FSParameterNumberID;
    dest->FSParameterID = FSParameterID;
    dest->FSParameterDigit = FSParameterDigit;
    dest->FSInitAtLoad = FSInitAtLoad;
    dest->FActualVersionValue = FActualVersionValue;
    dest->DoChanged();
}

TParameterHolderCompPHSettings::TParameterHolderCompPHSettings(TComponent* AOwner)
    : TParameterHolderCompPHSettingsCustom(AOwner)
{
    SetName(QStringLiteral("ParameterHolderCompPHSettings"));
}
