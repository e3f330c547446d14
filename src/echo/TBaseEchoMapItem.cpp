/*
 * Keeps a point's raw A/D value and automatic-unit switch, and gives descendants unit texts from a
 * table shared by all points. The table lives in a function-local static, so it is built on first
 * use.
 */
#include "echo/TBaseEchoMapItem.h"

#include "foundation/WeakRef.h"

namespace {

// The one table reference all points share.
TWeakRef<TCustomUnitCodeTableComp>& SharedUnitCodeTable()
{
    static TWeakRef<TCustomUnitCodeTableComp> table;
    return table;
}

} // namespace

void TBaseEchoMapItem::Init()
{
    TBaseItem::Init();
    FADValue = 0;
}

void TBaseEchoMapItem::SetADValue(uint16_t Value)
{
    if (Value == FADValue)
        return;
    // Stored before the report, so whoever is notified already reads the new value.
    FADValue = Value;
    ValueChanged();
}

void TBaseEchoMapItem::SetAutoUnitStrByUnitCodeOn(bool Value)
{
    if (Value == FAutoUnitStrByUnitCodeOn)
        return;
    DoAutoUnitStrByUnitCodeChange(Value);
    FAutoUnitStrByUnitCodeOn = Value;
}

TCustomUnitCodeTableComp* TBaseEchoMapItem::GetUnitCodeTableComp()
{
    return SharedUnitCodeTable().Get();
}

void TBaseEchoMapItem::SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value)
{
    SharedUnitCodeTable().Reset(Value);
}

bool TBaseEchoMapItem::UnitTextOfCode(uint8_t aUnitCode, QString& aUnitStr)
{
    TCustomUnitCodeTableComp* table = GetUnitCodeTableComp();
    if (!table)
        return false;
    aUnitStr = table->GetUnitStrByUnitCode(aUnitCode);
    return true;
}

void TBaseEchoMapItem::AssignTo(TPersistent* Dest)
{
    // Copied before the base call, because that call reports the change and Dest must be complete
    // by then. A Dest of another class is left to the base.
    if (auto* dest = dynamic_cast<TBaseEchoMapItem*>(Dest))
        dest->FADValue = FADValue;
    TBaseItem::AssignTo(Dest);
}
