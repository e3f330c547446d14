/*
 * Three link events (value, unit, enabled state) lead to TransferValue once Applies has accepted
 * the sender. TransferValue checks the mode, suspends this setting and writes the owner in one
 * update bracket: the unit if wanted, then the value, either by the owner's own conversion or by
 * the chosen way of copying. A direct call to TransferValue skips Applies and is held back just by
 * a missing item or by the mode.
 */
#include "params/TParamItemValueGetDependenceSettings.h"

#include "params/TBaseParamItem.h"
#include "params/TRealParamItem.h"

void TParamItemValueGetDependenceSettings::SetupLinkEvents()
{
    GetLink()->SetOnValueChanged([this](TObject* Sender) { OnDependenceValueChanged(Sender); });
    GetLink()->SetOnValueUnitChanged([this](TObject* Sender) { OnDependenceUnitChanged(Sender); });
    GetLink()->SetOnEnabledStateChanged([this](TObject* Sender) { OnDependenceEnabledStateChanged(Sender); });
}

bool TParamItemValueGetDependenceSettings::Applies(TObject* Sender) const
{
    // The shared gate of the three handlers. While a transfer has this setting suspended, the gate
    // is what turns returning events away.
    return GetOwnerParamItem() && IsActive() && IsFromDependence(Sender);
}

void TParamItemValueGetDependenceSettings::OnDependenceValueChanged(TObject* Sender)
{
    if (Applies(Sender))
        TransferValue();
}

void TParamItemValueGetDependenceSettings::OnDependenceUnitChanged(TObject* Sender)
{
    // A unit change matters just when the unit is copied too. The whole transfer then runs, so the
    // value is written again along with the new unit.
    if (Applies(Sender) && GetUnitUseSettings() == TDependenceValueUnitUseSettings::dpVUnitUSet_UseUnitCode)
        TransferValue();
}

void TParamItemValueGetDependenceSettings::OnDependenceEnabledStateChanged(TObject* Sender)
{
    const TDependenceValueMode mode = GetDependenceMode();
    // The other modes do not look at the dependence's enabled state in ModeAllows, so a change of
    // it gives them no reason to copy.
    if (Applies(Sender)
        && (mode == TDependenceValueMode::dpVMode_OnlyDepParamEnabled
            || mode == TDependenceValueMode::dpVMode_OnlySelfAndDepParamEnabled))
        TransferValue();
}

// The dependence item poses as the sender, so the handlers apply their usual checks. One refresh
// can transfer up to three times: with the unit code in use and mode dpVMode_OnlyDepParamEnabled
// all three handlers pass, with dpVMode_OnAlways and another unit setting just the first does.
void TParamItemValueGetDependenceSettings::RefreshFromDependence()
{
    TBaseParamItem* dependence = GetDependenceParamItem();
    OnDependenceValueChanged(dependence);
    OnDependenceUnitChanged(dependence);
    OnDependenceEnabledStateChanged(dependence);
}

bool TParamItemValueGetDependenceSettings::ModeAllows(TBaseParamItem* aOwner, TBaseParamItem* aDependence) const
{
    switch (GetDependenceMode()) {
    case TDependenceValueMode::dpVMode_OnAlways:
        return true;
    case TDependenceValueMode::dpVMode_OnlySelfEnabled:
        return aOwner->GetEnabled();
    case TDependenceValueMode::dpVMode_OnlyDepParamEnabled:
        return aDependence->GetEnabled();
    case TDependenceValueMode::dpVMode_OnlySelfAndDepParamEnabled:
        return aOwner->GetEnabled() && aDependence->GetEnabled();
    // Mode off ends here as well, so even a direct TransferValue copies nothing then.
    default:
        return false;
    }
}

void TParamItemValueGetDependenceSettings::TransferValue()
{
    TBaseParamItem* owner = GetOwnerParamItem();
    TBaseParamItem* dependence = GetDependenceParamItem();
    if (!owner || !dependence || !ModeAllows(owner, dependence))
        return;
    // Suspended while the owner is written: a dependence of the other parameter on the owner that
    // answers this write by writing back finds this setting deaf and the exchange ends.
    const bool suspendedHere = !GetTemporaryDisabled();
    // The call that set the suspension is the one that lifts it; a setting already disabled from
    // elsewhere stays disabled after the copy.
    if (suspendedHere)
        SetTemporaryDisabled(true);
    owner->BeginUpdate();
    try {
        if (GetUnitUseSettings() == TDependenceValueUnitUseSettings::dpVUnitUSet_UseUnitCode) {
            owner->SetValueUnitCode(dependence->GetValueUnitCode());
            owner->SetValueUnit(dependence->GetValueUnit());
        }
        // The owner's conversion is asked just when enabled, and after the unit has been handed
        // over. If it returns false, the ordinary copy below still runs.
        const bool converted = GetMyConvertFunctionEnabled()
            && owner->CallMySpecValueConvertFunction(dependence, GetWhichValueUseSettings());
        if (!converted) {
            switch (GetWhichValueUseSettings()) {
            case TDependenceValueWhichValueSettings::dpVWhichValueSet_SubParamValue:
                CopySubParamValue(owner, dependence);
                break;
            case TDependenceValueWhichValueSettings::dpVWhichValueSet_RealParamValue:
                CopyRealParamValue(owner, dependence);
                break;
            case TDependenceValueWhichValueSettings::dpVWhichValueSet_RealToReal:
                // Both sides need a real item. If one is missing the value stays as it was, though
                // the unit may already have been copied.
                if (owner->GetMyRealParamItem() && dependence->GetMyRealParamItem()) {
                    owner->GetMyRealParamItem()->SetValue(dependence->GetMyRealParamItem()->GetValue());
                    owner->GetMyRealParamItem()->SetValueInStr(dependence->GetMyRealParamItem()->GetValueInStr());
                }
                break;
            }
        }
    } catch (...) {
        // Without this the owner would stay inside its update and this setting would stay deaf
        // after an exception.
        owner->EndUpdate();
        if (suspendedHere)
            SetTemporaryDisabled(false);
        throw;
    }
    // The update closes before the suspension is lifted, so a reaction set off by EndUpdate still
    // finds this setting suspended.
    owner->EndUpdate();
    if (suspendedHere)
        SetTemporaryDisabled(false);
}

void TParamItemValueGetDependenceSettings::CopySubParamValue(TBaseParamItem* aOwner, TBaseParamItem* aDependence)
{
    double value = 0;
    // One string side is enough to copy as text. Between two other types the number is copied, and
    // if GetValueAsDouble fails the owner keeps its value.
    if (aDependence->GetParameterType() == TParamValueType::pvt_String
        || aOwner->GetParameterType() == TParamValueType::pvt_String)
        aOwner->SetValueInStr(aDependence->GetValueInStr());
    else if (aDependence->GetValueAsDouble(value))
        aOwner->SetValueAsDouble(value);
    aOwner->DoLinksValueChanged();
}

void TParamItemValueGetDependenceSettings::CopyRealParamValue(TBaseParamItem* aOwner, TBaseParamItem* aDependence)
{
    TRealParamItem* real = aDependence->GetMyRealParamItem();
    if (!real)
        return;
    // Here the owner's type alone decides, because the real item offers both a text and a number.
    if (aOwner->GetParameterType() == TParamValueType::pvt_String)
        aOwner->SetValueInStr(real->GetValueInStr());
    else
        aOwner->SetValueAsDouble(real->GetValue());
    aOwner->DoLinksValueChanged();
}
