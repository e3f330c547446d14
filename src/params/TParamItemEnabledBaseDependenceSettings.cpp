/*
 * Turns a dependence parameter's value or enabled state into the enabled state of the owner
 * parameter. One link handler serves the modes that test the value; the other serves the normal
 * mode and, when the extra switch is set, passes on to the first. Both take this setting's own
 * answer from ComputeEnabledState and hand it to ApplyEnabledState, which merges in the partner's
 * answer before writing to the owner.
 */
#include "params/TParamItemEnabledBaseDependenceSettings.h"

#include "params/ParamModelRoutines.h"
#include "params/ParamXml.h"
#include "params/TBaseParamItem.h"
#include "params/TBaseParamItemDependenceSettings.h"
#include "params/TValueNameList.h"

void TParamItemEnabledBaseDependenceSettings::SetupLinkEvents()
{
    GetLink()->SetOnValueChanged([this](TObject* Sender) { OnDependenceValueChanged(Sender); });
    GetLink()->SetOnEnabledStateChanged([this](TObject* Sender) { OnDependenceEnabledStateChanged(Sender); });
}

// The on/off state handed to the base class follows the mode, and both are stored before the
// change is reported, so whoever reacts sees them agree.
void TParamItemEnabledBaseDependenceSettings::SetDependenceMode(TDependenceEnabledMode Value)
{
    if (Value == FDepedenceMode)
        return;
    FDepedenceMode = Value;
    StoreDependenceOn(Value != TDependenceEnabledMode::dpeMode_Off);
    SettingChanged();
}

void TParamItemEnabledBaseDependenceSettings::SetDependenceOnValue(double Value)
{
    if (Value == FDependenceOnValue)
        return;
    FDependenceOnValue = Value;
    SettingChanged();
}

void TParamItemEnabledBaseDependenceSettings::SetDependenceOffValue(double Value)
{
    if (Value == FDependenceOffValue)
        return;
    FDependenceOffValue = Value;
    SettingChanged();
}

void TParamItemEnabledBaseDependenceSettings::SetUseAndDependenceParamEnabledState(bool Value)
{
    if (Value == FUseDependenceParamEnabledState)
        return;
    FUseDependenceParamEnabledState = Value;
    SettingChanged();
}

// Normal mode returns the dependence's enabled state alone, whatever its value or the extra
// switch. The other modes need a numeric value and give false when none can be had.
bool TParamItemEnabledBaseDependenceSettings::ComputeEnabledState() const
{
    TBaseParamItem* dependence = GetDependenceParamItem();
    if (!IsActive() || !dependence)
        return false;
    const bool D = dependence->GetEnabled();
    const bool U = FUseDependenceParamEnabledState;
    if (FDepedenceMode == TDependenceEnabledMode::dpeMode_Normal)
        return D;
    double v = 0;
    if (!GetParamValueAsNumber(dependence, v))
        return false;
    // The table is the owner's, though it is searched with the dependence's value.
    const TValueNameList* L = GetOwnerParamItem() ? GetOwnerParamItem()->GetSelectedValueNameList() : nullptr;
    switch (FDepedenceMode) {
    case TDependenceEnabledMode::dpeMode_OnValue:
        return v == FDependenceOnValue && (!U || D);
    case TDependenceEnabledMode::dpeMode_OffValue:
        return v != FDependenceOffValue && (!U || D);
    case TDependenceEnabledMode::dpeMode_OnOffValue:
        // Both ends count: with on value 2 and off value 5, the values 2 and 5 match and 6 does
        // not. An on value above the off value matches nothing.
        return FDependenceOnValue <= v && v <= FDependenceOffValue && (!U || D);
    case TDependenceEnabledMode::dpeMode_OnValueSelfVNLTable:
        return L && L->GetItemByValue(v) && (!U || D);
    case TDependenceEnabledMode::dpeMode_OffValueSelfVNLTable:
        if (!L)
            return false;
        // With the switch set, only a listed value of an enabled dependence gives false; a listed
        // value of a disabled one gives true.
        return U ? !(L->GetItemByValue(v) && D) : !L->GetItemByValue(v);
    default:
        return false;
    }
}

void TParamItemEnabledBaseDependenceSettings::OnDependenceValueChanged(TObject* Sender)
{
    if (!IsActive() || !IsFromDependence(Sender) || FDepedenceMode == TDependenceEnabledMode::dpeMode_Off
        || FDepedenceMode == TDependenceEnabledMode::dpeMode_Normal)
        return;
    ApplyEnabledState(ComputeEnabledState());
}

// In the value modes the enabled state matters only through the switch, so the value handler
// recomputes the answer; it also filters out the off mode.
void TParamItemEnabledBaseDependenceSettings::OnDependenceEnabledStateChanged(TObject* Sender)
{
    if (!IsActive() || !IsFromDependence(Sender))
        return;
    if (FDepedenceMode == TDependenceEnabledMode::dpeMode_Normal)
        ApplyEnabledState(ComputeEnabledState());
    else if (FUseDependenceParamEnabledState)
        OnDependenceValueChanged(Sender);
}

void TParamItemEnabledBaseDependenceSettings::ApplyEnabledState(bool aState)
{
    TBaseParamItem* owner = GetOwnerParamItem();
    if (!owner)
        return;
    bool state = aState;
    TParamItemEnabledBaseDependenceSettings* partner = Partner();
    // A partner that is off must not take part: its answer would be false, and AND would then keep
    // the owner disabled. With both on, true and false combine to false under AND and to true
    // under OR.
    if (partner && partner->IsOn()) {
        const bool other = partner->ComputeEnabledState();
        const bool logicOr = Container()->GetEnabledDependenceSettings()->GetSecDepEnabledCalcMode()
            == TSecDepEnabledCalcMode::sdepCalMode_LogicOR;
        state = logicOr ? (state || other) : (state && other);
    }
    owner->SetEnabled(state);
}

// Runs both handlers because the first skips normal mode and the second may skip the value modes.
// The dependence is passed as the sender that they check.
void TParamItemEnabledBaseDependenceSettings::RefreshFromDependence()
{
    TBaseParamItem* dependence = GetDependenceParamItem();
    OnDependenceValueChanged(dependence);
    OnDependenceEnabledStateChanged(dependence);
}

void TParamItemEnabledBaseDependenceSettings::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TParamItemEnabledBaseDependenceSettings*>(Dest)) {
        dest->FDepedenceMode = FDepedenceMode;
        dest->FDependenceOnValue = FDependenceOnValue;
        dest->FDependenceOffValue = FDependenceOffValue;
        dest->FUseDependenceParamEnabledState = FUseDependenceParamEnabledState;
    }
    TBaseDependenceSettings::AssignTo(Dest);
}

void TParamItemEnabledBaseDependenceSettings::WriteOwnAttributes(TXmlNode& aNode) const
{
    ParamXml::SetInt(aNode, QStringLiteral("DependenceMode"), static_cast<int>(FDepedenceMode));
    ParamXml::SetFloat(aNode, QStringLiteral("DependenceOffValue"), FDependenceOffValue);
    ParamXml::SetFloat(aNode, QStringLiteral("DependenceOnValue"), FDependenceOnValue);
    ParamXml::SetBool(aNode, QStringLiteral("UseAndDependenceParamEnabledState"), FUseDependenceParamEnabledState);
}

// Goes through the setters, so the on/off state follows the mode that was read and differing
// values are reported.
void TParamItemEnabledBaseDependenceSettings::ReadOwnAttributes(const TXmlNode& aNode)
{
    SetDependenceMode(ReadEnumAttribute<TDependenceEnabledMode>(
        aNode, QStringLiteral("DependenceMode"), TDependenceEnabledMode::dpeMode_OffValueSelfVNLTable));
    SetDependenceOffValue(ParamXml::ReqFloat(aNode, QStringLiteral("DependenceOffValue")));
    SetDependenceOnValue(ParamXml::ReqFloat(aNode, QStringLiteral("DependenceOnValue")));
    SetUseAndDependenceParamEnabledState(
        ParamXml::OptBool(aNode, QStringLiteral("UseAndDependenceParamEnabledState"), false));
}
