/*
 * Holds one calibration row's state and keeps its validity and units in step as columns change. A
 * setter for a single field returns early when nothing changes; otherwise it writes the field and
 * reports it through Changed, ValueChanged or ValidChanged. The row's overall validity combines
 * the base flag with column flags, so the value and valid setters also refresh it. Unit texts come
 * from callers or, in auto mode, from the unit-code table.
 */
#include "hart/TCalTableItem_V3.h"

#include "hart/TSubCommandFieldsHolder.h"
#include "platform/UpdateBracket.h"

void TCalTableItem_V3::Init()
{
    TBaseTableItem::Init();
    FItemNumber = -1;
    FLearnedItem = false;
    FCheckExtraValueValidState = false;
    FColumns = {};
}

void TCalTableItem_V3::SetItemNumber(int32_t Value)
{
    if (Value == FItemNumber)
        return;
    FItemNumber = Value;
    Changed(false);
}

void TCalTableItem_V3::SetLearned(bool Value)
{
    if (Value == FLearnedItem)
        return;
    FLearnedItem = Value;
    Changed(false);
}

void TCalTableItem_V3::SetCheckExtraValueValidStateOn(bool Value)
{
    if (Value == FCheckExtraValueValidState)
        return;
    FCheckExtraValueValidState = Value;
    // The flag changes what GetValueOkValid returns although no column changed, hence the refresh.
    RefreshValueValidState();
    Changed(false);
}

void TCalTableItem_V3::SetValue(TCalColumn Column, double Value)
{
    TColumnData& column = Col(Column);
    if (!SubCommandValueDiffers(column.Value, Value))
        return;
    TUpdateBracket<TCalTableItem_V3> bracket(this);
    column.Value = Value;
    // Set directly rather than through SetValueValid, which would run ValidChanged and step the
    // item state there as well.
    column.Valid = true;
    StepItemState();
    RefreshValueValidState();
    ValueChanged();
}

void TCalTableItem_V3::SetValueValid(TCalColumn Column, bool Value)
{
    TColumnData& column = Col(Column);
    if (column.Valid == Value)
        return;
    column.Valid = Value;
    ValidChanged();
}

void TCalTableItem_V3::ValidChanged()
{
    TUpdateBracket<TCalTableItem_V3> bracket(this);
    TBaseTableItem::ValidChanged();
    StepItemState();
    RefreshValueValidState();
}

QString TCalTableItem_V3::UnitTextOfCode(uint8_t Code) const
{
    TCustomUnitCodeTableComp* table = GetUnitCodeToUnitStrConverter();
    return table ? table->GetUnitStrByUnitCode(Code) : QString();
}

void TCalTableItem_V3::SetUnitStr(TCalColumn Column, const QString& Value)
{
    TColumnData& column = Col(Column);
    if (GetAutoUnitStrByUnitCodeOn() || column.UnitStr == Value)
        return;
    column.UnitStr = Value;
    Changed(false);
}

void TCalTableItem_V3::SetUnitCode(TCalColumn Column, uint8_t Value)
{
    TColumnData& column = Col(Column);
    if (column.UnitCode == Value)
        return;
    column.UnitCode = Value;
    // Without a table the old text stays beside the new code.
    if (GetAutoUnitStrByUnitCodeOn() && GetUnitCodeToUnitStrConverter())
        column.UnitStr = UnitTextOfCode(Value);
    Changed(false);
}

void TCalTableItem_V3::SetValueUnit(TCalColumn Column, const QString& UnitStr, uint8_t UnitCode)
{
    TUpdateBracket<TCalTableItem_V3> bracket(this);
    SetUnitStr(Column, UnitStr);
    SetUnitCode(Column, UnitCode);
}

void TCalTableItem_V3::AutoUnitChanged(bool Value)
{
    // Switching auto mode off keeps the current texts; switching it on rewrites them, except in
    // columns whose code is 0.
    if (!Value || !GetUnitCodeToUnitStrConverter())
        return;
    for (TColumnData& column : FColumns)
        if (column.UnitCode != 0)
            column.UnitStr = UnitTextOfCode(column.UnitCode);
    Changed(false);
}

bool TCalTableItem_V3::GetValueOkValid() const
{
    // Extra2 and Extra3 do not enter the result, and Extra counts only while the check flag is on.
    return TBaseTableItem::GetValueOkValid() && GetSourceValueValid() && GetTargetValueValid()
        && (!FCheckExtraValueValidState || GetExtraValueValid());
}

void TCalTableItem_V3::SetValueOkValid(bool Value)
{
    TUpdateBracket<TCalTableItem_V3> bracket(this);
    for (int i = 0; i < CalColumnCount; ++i)
        SetValueValid(static_cast<TCalColumn>(i), Value);
    TBaseTableItem::SetValueOkValid(Value);
}

void TCalTableItem_V3::ClearValue()
{
    TUpdateBracket<TCalTableItem_V3> bracket(this);
    TBaseTableItem::ClearValue();
    // Fields are reset directly because SetValue would mark a changed column valid again. The loop
    // leaves unit texts and codes as they are.
    for (TColumnData& column : FColumns) {
        column.Value = 0;
        column.Valid = false;
    }
    RefreshValueValidState();
    ValueChanged();
    SetLearned(false);
}

void TCalTableItem_V3::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TCalTableItem_V3*>(Dest);
    if (!dest) {
        TBaseTableItem::AssignTo(Dest);
        return;
    }
    // These are direct copies, so the setters above and their notifications do not run before the
    // base copies its part.
    dest->FItemNumber = FItemNumber;
    dest->FLearnedItem = FLearnedItem;
    dest->FCheckExtraValueValidState = FCheckExtraValueValidState;
    dest->FColumns = FColumns;
    TBaseTableItem::AssignTo(Dest);
}
