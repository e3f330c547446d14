/*
 * Keeps one of the owner's value limits in step with a dependence parameter. A value change or a
 * refresh passes the checks in OnDependenceValueChanged and then reaches ApplyFromDependence,
 * where the derived class picks the bound to move. The limit index and offset settings are held
 * here for those classes; their setters store a differing value and then report it.
 */
#include "params/TParamItemMaxMinEqBaseDependenceSettings.h"

#include "params/ParamXml.h"
#include "params/TBaseParamItem.h"

void TParamItemMaxMinEqBaseDependenceSettings::SetupLinkEvents()
{
    GetLink()->SetOnValueChanged([this](TObject* Sender) { OnDependenceValueChanged(Sender); });
}

// Zero and negative indexes are dropped silently and the old index stays, because index 0 is the
// equality limit and not a range.
void TParamItemMaxMinEqBaseDependenceSettings::SetWhichLimitItem(int32_t Value)
{
    if (Value <= 0 || Value == FWhichMaxMinLimitItemIndex)
        return;
    FWhichMaxMinLimitItemIndex = Value;
    SettingChanged();
}

void TParamItemMaxMinEqBaseDependenceSettings::SetOffsetValueMode(TDependenceMaxMinEqOffsetValueMode Value)
{
    if (Value == FOffsetValueMode)
        return;
    FOffsetValueMode = Value;
    SettingChanged();
}

void TParamItemMaxMinEqBaseDependenceSettings::SetOffsetValue(double Value)
{
    if (Value == FOffsetValue)
        return;
    FOffsetValue = Value;
    SettingChanged();
}

void TParamItemMaxMinEqBaseDependenceSettings::SetOffsetValueUnitCode(uint8_t Value)
{
    if (Value == FOffsetValueUnitCode)
        return;
    FOffsetValueUnitCode = Value;
    SettingChanged();
}

// A string owner is left alone, as its limits cannot follow a number. The result of
// ApplyFromDependence is not used, so a bound that could not be moved is not reported from here.
void TParamItemMaxMinEqBaseDependenceSettings::OnDependenceValueChanged(TObject* Sender)
{
    TBaseParamItem* owner = GetOwnerParamItem();
    if (!owner || owner->GetParameterType() == TParamValueType::pvt_String || !IsActive() || !IsFromDependence(Sender))
        return;
    ApplyFromDependence(GetDependenceParamItem(), owner);
}

void TParamItemMaxMinEqBaseDependenceSettings::RefreshFromDependence()
{
    OnDependenceValueChanged(GetDependenceParamItem());
}

void TParamItemMaxMinEqBaseDependenceSettings::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TParamItemMaxMinEqBaseDependenceSettings*>(Dest)) {
        dest->FWhichMaxMinLimitItemIndex = FWhichMaxMinLimitItemIndex;
        dest->FOffsetValueMode = FOffsetValueMode;
        dest->FOffsetValue = FOffsetValue;
        dest->FOffsetValueUnitCode = FOffsetValueUnitCode;
    }
    TBaseDependenceSettings::AssignTo(Dest);
}

void TParamItemMaxMinEqBaseDependenceSettings::WriteOwnAttributes(TXmlNode& aNode) const
{
    ParamXml::SetInt(aNode, QStringLiteral("WhichLimitItem"), FWhichMaxMinLimitItemIndex);
    ParamXml::SetInt(aNode, QStringLiteral("OffsetValueMode"), static_cast<int>(FOffsetValueMode));
    ParamXml::SetFloat(aNode, QStringLiteral("OffsetValue"), FOffsetValue);
    ParamXml::SetInt(aNode, QStringLiteral("OffsetValueUnitCode"), FOffsetValueUnitCode);
}

void TParamItemMaxMinEqBaseDependenceSettings::ReadOwnAttributes(const TXmlNode& aNode)
{
    // A missing index reads as 1, but a stored 0 is refused by the setter and leaves the current
    // index in place.
    SetWhichLimitItem(ParamXml::OptInt(aNode, QStringLiteral("WhichLimitItem"), 1));
    // The mode attribute decides for all three offset settings. Without it, an OffsetValue of 5 in
    // the node is not read and the offset becomes 0, so nothing from an earlier state remains.
    if (aNode.HasAttribute(QStringLiteral("OffsetValueMode"))) {
        SetOffsetValueMode(
            ReadEnumAttribute<TDependenceMaxMinEqOffsetValueMode>(aNode, QStringLiteral("OffsetValueMode"),
                TDependenceMaxMinEqOffsetValueMode::dpeMMEqOffsetVMode_SelfParamItemUnitCode));
        SetOffsetValue(ParamXml::ReqFloat(aNode, QStringLiteral("OffsetValue")));
        SetOffsetValueUnitCode(static_cast<uint8_t>(ParamXml::ReqInt(aNode, QStringLiteral("OffsetValueUnitCode"))));
    } else {
        SetOffsetValueMode(TDependenceMaxMinEqOffsetValueMode::dpeMMEqOffsetVMode_Off);
        SetOffsetValue(0);
        SetOffsetValueUnitCode(0);
    }
}
