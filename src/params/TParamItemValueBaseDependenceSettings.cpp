/*
 * Holds the four choices that steer a value copy. Each setter ignores an unchanged value and
 * otherwise ends in SettingChanged. ReadOwnAttributes goes through these setters, so loaded
 * settings take the same path as ones set in code, while AssignTo writes the target's fields
 * directly and then hands over to the base class.
 */
#include "params/TParamItemValueBaseDependenceSettings.h"

#include "params/ParamXml.h"

void TParamItemValueBaseDependenceSettings::SetDependenceMode(TDependenceValueMode Value)
{
    if (Value == FDepedenceMode)
        return;
    FDepedenceMode = Value;
    // The on/off state goes to the base before SettingChanged, so a reaction to the change does
    // not meet the new mode with the old state.
    StoreDependenceOn(Value != TDependenceValueMode::dpVMode_Off);
    SettingChanged();
}

void TParamItemValueBaseDependenceSettings::SetUnitUseSettings(TDependenceValueUnitUseSettings Value)
{
    if (Value == FValueUnitUseSettings)
        return;
    FValueUnitUseSettings = Value;
    SettingChanged();
}

void TParamItemValueBaseDependenceSettings::SetWhichValueUseSettings(TDependenceValueWhichValueSettings Value)
{
    if (Value == FWhichValueUseSettings)
        return;
    FWhichValueUseSettings = Value;
    SettingChanged();
}

void TParamItemValueBaseDependenceSettings::SetMyConvertFunctionEnabled(bool Value)
{
    if (Value == FMyConvertFuctionEnabled)
        return;
    FMyConvertFuctionEnabled = Value;
    SettingChanged();
}

void TParamItemValueBaseDependenceSettings::AssignTo(TPersistent* Dest)
{
    // A Dest of another class gets none of these fields but is still passed to the base.
    if (auto* dest = dynamic_cast<TParamItemValueBaseDependenceSettings*>(Dest)) {
        dest->FDepedenceMode = FDepedenceMode;
        dest->FValueUnitUseSettings = FValueUnitUseSettings;
        dest->FWhichValueUseSettings = FWhichValueUseSettings;
        dest->FMyConvertFuctionEnabled = FMyConvertFuctionEnabled;
    }
    TBaseDependenceSettings::AssignTo(Dest);
}

void TParamItemValueBaseDependenceSettings::WriteOwnAttributes(TXmlNode& aNode) const
{
    // The enums are stored as plain numbers, so renumbering their members would change the meaning
    // of data already saved.
    ParamXml::SetInt(aNode, QStringLiteral("DependenceMode"), static_cast<int>(FDepedenceMode));
    ParamXml::SetInt(aNode, QStringLiteral("UnitUseSettings"), static_cast<int>(FValueUnitUseSettings));
    ParamXml::SetInt(aNode, QStringLiteral("WhichValueUseSettings"), static_cast<int>(FWhichValueUseSettings));
    ParamXml::SetBool(aNode, QStringLiteral("MyConvertFunctionEnabled"), FMyConvertFuctionEnabled);
}

void TParamItemValueBaseDependenceSettings::ReadOwnAttributes(const TXmlNode& aNode)
{
    // Each attribute that differs from the current field raises its own SettingChanged: a node
    // that changes all four raises it four times, an identical one not at all.
    SetDependenceMode(ReadEnumAttribute<TDependenceValueMode>(
        aNode, QStringLiteral("DependenceMode"), TDependenceValueMode::dpVMode_OnlySelfAndDepParamEnabled));
    SetUnitUseSettings(ReadEnumAttribute<TDependenceValueUnitUseSettings>(
        aNode, QStringLiteral("UnitUseSettings"), TDependenceValueUnitUseSettings::dpVUnitUSet_NotUseDisableUnitCode));
    SetWhichValueUseSettings(ReadEnumAttribute<TDependenceValueWhichValueSettings>(aNode,
        QStringLiteral("WhichValueUseSettings"), TDependenceValueWhichValueSettings::dpVWhichValueSet_RealToReal));
    SetMyConvertFunctionEnabled(ParamXml::OptBool(aNode, QStringLiteral("MyConvertFunctionEnabled"), false));
}
