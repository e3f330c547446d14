/*
 * Passes a change of the dependence parameter on to the owner's limits as their selected
 * dependence value, in text or number form. The mode decides what is published and also whose type
 * picks the form: the dependence's for its own value, the owner's for a list ordinal. An owner
 * without a limit collection is left alone.
 */
#include "params/TParamItemValueLimitsDependenceSettings.h"

#include "params/ParamXml.h"
#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TBaseParamItem.h"
#include "params/TValueNameListsItem.h"

void TParamItemValueLimitsDependenceSettings::SetDependenceMode(TDependenceValueLimitsMode Value)
{
    if (Value == FDepedenceMode)
        return;
    FDepedenceMode = Value;
    // The base learns the on/off state before SettingChanged lets others react.
    StoreDependenceOn(Value != TDependenceValueLimitsMode::dpVLMode_Off);
    SettingChanged();
}

void TParamItemValueLimitsDependenceSettings::OnDependenceValueChanged(TObject* Sender)
{
    TBaseParamItem* owner = GetOwnerParamItem();
    TBaseParamItem* dependence = GetDependenceParamItem();
    if (!owner || !IsActive() || !IsFromDependence(Sender) || !owner->GetValueLimits())
        return;
    TBaseMaxMinEqLimitItems* limits = owner->GetValueLimits();
    if (FDepedenceMode == TDependenceValueLimitsMode::dpVLMode_ParamValue) {
        double value = 0;
        // A dependence that is no string and gives no number publishes nothing, so the limits keep
        // their earlier selection.
        if (dependence->GetParameterType() == TParamValueType::pvt_String)
            limits->SetSelectedDependenceValueInStr(dependence->GetValueInStr());
        else if (dependence->GetValueAsDouble(value))
            limits->SetSelectedDependenceValueInFloat(value);
    } else if (FDepedenceMode == TDependenceValueLimitsMode::dpVLMode_ParamValueNameListNoIndex) {
        TValueNameListsItem* row = dependence->GetSelectedValueNameListsItem();
        // With no list selected there is no ordinal, and the earlier selection stays.
        if (!row)
            return;
        // Ordinal 3 goes out as the text "3" to a string owner and as the number 3 to others.
        if (owner->GetParameterType() == TParamValueType::pvt_String)
            limits->SetSelectedDependenceValueInStr(QString::number(row->GetNoIndex()));
        else
            limits->SetSelectedDependenceValueInFloat(row->GetNoIndex());
    }
}

void TParamItemValueLimitsDependenceSettings::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TParamItemValueLimitsDependenceSettings*>(Dest))
        dest->FDepedenceMode = FDepedenceMode;
    TBaseDependenceSettings::AssignTo(Dest);
}

void TParamItemValueLimitsDependenceSettings::WriteOwnAttributes(TXmlNode& aNode) const
{
    ParamXml::SetInt(aNode, QStringLiteral("DependenceMode"), static_cast<int>(FDepedenceMode));
}

void TParamItemValueLimitsDependenceSettings::ReadOwnAttributes(const TXmlNode& aNode)
{
    // Loading through the setter keeps the base's on/off state in step with the mode.
    SetDependenceMode(ReadEnumAttribute<TDependenceValueLimitsMode>(
        aNode, QStringLiteral("DependenceMode"), TDependenceValueLimitsMode::dpVLMode_ParamValueNameListNoIndex));
}

void TParamItemValueLimitsDependenceSettings::RefreshFromDependence()
{
    OnDependenceValueChanged(GetDependenceParamItem());
}
