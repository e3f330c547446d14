/*
 * Resets one reply's values to their defaults, stamps the time when an update ends and copies the
 * values whole into another holder.
 */
#include "models/k700/engine/TVtlK700VariablesExtHolder.h"

#include "platform/Clock.h"

void TVtlK700VariablesExtHolder::Init()
{
    TBasePropertyHolderToSubCommandEngine::Init();
    FValues = {};
    // The reset above leaves the unit texts empty, so each is looked up again from its default
    // code.
    FValues.PVValueUnitStr = GetHARTUnitName(FValues.PVValueUnitCode);
    FValues.SVValueUnitStr = GetHARTUnitName(FValues.SVValueUnitCode);
    FValues.LevDistValueUnitStr = GetHARTUnitName(FValues.LevDistValueUnitCode);
    FValues.TOTUnitStr = GetHARTUnitName(FValues.TOTUnitCode);
    FValues.SensorTempValueUnitStr = GetHARTUnitName(FValues.SensorTempValueUnitCode);
    FValues.OutputCurrentValueUnitStr = GetHARTUnitName(FValues.OutputCurrentValueUnitCode);
    FLastUpdateTime = 0;
}

void TVtlK700VariablesExtHolder::DoEndUpdate()
{
    TBasePropertyHolderToSubCommandEngine::DoEndUpdate();
    FLastUpdateTime = Now();
}

void TVtlK700VariablesExtHolder::AssignTo(TPersistent* Dest)
{
    // A null Dest or one of another class gives null here and is left to the base class.
    auto* target = dynamic_cast<TVtlK700VariablesExtHolder*>(Dest);
    if (!target) {
        TBasePropertyHolderToSubCommandEngine::AssignTo(Dest);
        return;
    }
    target->FValues = FValues;
    target->Changed();
}
