/*
 * Adds to the shared enabled-state rule the choice of how the primary and secondary answers
 * combine. The base class reads that mode through the container whichever of the two settings is
 * being applied, so it is kept, copied and stored only here.
 */
#include "params/TParamItemEnabledDependenceSettings.h"

#include "params/ParamModelRoutines.h"
#include "params/ParamXml.h"
#include "params/TBaseParamItemDependenceSettings.h"

void TParamItemEnabledDependenceSettings::SetSecDepEnabledCalcMode(TSecDepEnabledCalcMode Value)
{
    if (Value == FSecDepEnabledCalcMode)
        return;
    FSecDepEnabledCalcMode = Value;
    SettingChanged();
}

// Null without a container; the base class then applies this setting's answer alone.
TParamItemEnabledBaseDependenceSettings* TParamItemEnabledDependenceSettings::Partner() const
{
    return Container() ? Container()->GetSecondaryEnabledDependenceSettings() : nullptr;
}

void TParamItemEnabledDependenceSettings::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TParamItemEnabledDependenceSettings*>(Dest))
        dest->FSecDepEnabledCalcMode = FSecDepEnabledCalcMode;
    TParamItemEnabledBaseDependenceSettings::AssignTo(Dest);
}

void TParamItemEnabledDependenceSettings::WriteOwnAttributes(TXmlNode& aNode) const
{
    TParamItemEnabledBaseDependenceSettings::WriteOwnAttributes(aNode);
    ParamXml::SetInt(aNode, QStringLiteral("SecDepEnabledCalcMode"), static_cast<int>(FSecDepEnabledCalcMode));
}

// A node without the mode means AND. It is set explicitly because the object may still hold OR
// from earlier use, which would otherwise survive the read.
void TParamItemEnabledDependenceSettings::ReadOwnAttributes(const TXmlNode& aNode)
{
    TParamItemEnabledBaseDependenceSettings::ReadOwnAttributes(aNode);
    if (aNode.HasAttribute(QStringLiteral("SecDepEnabledCalcMode")))
        SetSecDepEnabledCalcMode(ReadEnumAttribute<TSecDepEnabledCalcMode>(
            aNode, QStringLiteral("SecDepEnabledCalcMode"), TSecDepEnabledCalcMode::sdepCalMode_LogicOR));
    else
        SetSecDepEnabledCalcMode(TSecDepEnabledCalcMode::sdepCalMode_LogicAND);
}
