/*
 * Keeps the distance, amplitude, units and side values of one echo row and reports changes to
 * them. Both value setters run through StoreValue, which also raises the valid flag through
 * StoreValid, and a flag that really changes reaches ValidChanged and steps the row state. Unit
 * writes go through the shared unit helpers, with UnitTextOfCode supplying texts from the row's
 * table. The index, extra and A/D setters bypass all this and only call Changed(false).
 */
#include "echo/TEchoListItem.h"

#include "echo/EchoFloat.h"
#include "echo/UnitFieldStore.h"
#include "platform/UpdateBracket.h"

// Sets the same defaults as the member initialisers in the header, so a new default has to be
// entered in both places.
void TEchoListItem::Init()
{
    TBaseTableItem::Init();
    FDistValue = 0;
    FDistValueValid = false;
    FDistUnitStr.clear();
    FDistUnitCode = 0;
    FAmplValue = 0;
    FAmplValueValid = false;
    FAmplUnitStr = QStringLiteral("dB");
    FAmplUnitCode = 244;
    FIndexSPeak = -1;
    FExtraValue = 0;
    FExtraValue2 = 0;
    FAmplADValue = 0;
}

void TEchoListItem::StoreValue(double& Field, bool& ValidField, double Value)
{
    // An equal value returns before the flag is touched: writing 0 to a cleared row leaves it not
    // valid. WriteRow of the list covers this case by ending with SetValueOkValid(true).
    if (!FloatDiffers(Field, Value))
        return;
    InUpdate(*this, [&] {
        Field = Value;
        StoreValid(ValidField, true);
        StepItemState();
        RefreshValueValidState();
        ValueChanged();
    });
}

void TEchoListItem::SetDistValue(double Value)
{
    StoreValue(FDistValue, FDistValueValid, Value);
}

void TEchoListItem::SetAmplValue(double Value)
{
    StoreValue(FAmplValue, FAmplValueValid, Value);
}

void TEchoListItem::StoreValid(bool& Field, bool Value)
{
    if (Value == Field)
        return;
    Field = Value;
    ValidChanged();
}

void TEchoListItem::SetDistValueValid(bool Value)
{
    StoreValid(FDistValueValid, Value);
}

void TEchoListItem::SetAmplValueValid(bool Value)
{
    StoreValid(FAmplValueValid, Value);
}

void TEchoListItem::ValidChanged()
{
    TBaseTableItem::ValidChanged();
    StepItemState();
}

bool TEchoListItem::GetValueOkValid() const
{
    return TBaseTableItem::GetValueOkValid() && FDistValueValid && FAmplValueValid;
}

void TEchoListItem::SetValueOkValid(bool Value)
{
    InUpdate(*this, [&] {
        SetDistValueValid(Value);
        SetAmplValueValid(Value);
        TBaseTableItem::SetValueOkValid(Value);
    });
}

// Writes the fields directly, because SetDistValue and SetAmplValue would switch the valid flags
// on for a differing value and step the row state away from uninitialised.
void TEchoListItem::ClearValue()
{
    InUpdate(*this, [&] {
        TBaseTableItem::ClearValue();
        FDistValue = 0;
        FDistValueValid = false;
        FAmplValue = 0;
        FAmplValueValid = false;
        FAmplADValue = 0;
        RefreshValueValidState();
        ValueChanged();
    });
}

// ---- units -----------------------------------------------------------------------------------------------

bool TEchoListItem::UnitTextOfCode(uint8_t aUnitCode, QString& aUnitStr) const
{
    TCustomUnitCodeTableComp* table = GetUnitCodeToUnitStrConverter();
    // Without a table aUnitStr is left untouched, so StoreUnitCode can ignore the result and the
    // text stays as it was.
    if (!table)
        return false;
    aUnitStr = table->GetUnitStrByUnitCode(aUnitCode);
    return true;
}

void TEchoListItem::StoreUnitCode(uint8_t& Code, QString& Text, uint8_t Value)
{
    StoreItemUnitCode(
        *this, Code, Text, Value, [this](uint8_t aCode, QString& aText) { UnitTextOfCode(aCode, aText); });
}

void TEchoListItem::SetDistUnitStr(const QString& Value)
{
    StoreItemUnitText(*this, FDistUnitStr, Value);
}

void TEchoListItem::SetDistUnitCode(uint8_t Value)
{
    StoreUnitCode(FDistUnitCode, FDistUnitStr, Value);
}

void TEchoListItem::SetAmplUnitStr(const QString& Value)
{
    StoreItemUnitText(*this, FAmplUnitStr, Value);
}

void TEchoListItem::SetAmplUnitCode(uint8_t Value)
{
    StoreUnitCode(FAmplUnitCode, FAmplUnitStr, Value);
}

void TEchoListItem::SetDistUnit(const QString& aDistUnitStr, uint8_t aDistUnitCode)
{
    InUpdate(*this, [&] {
        SetDistUnitStr(aDistUnitStr);
        SetDistUnitCode(aDistUnitCode);
    });
}

void TEchoListItem::SetAmplUnit(const QString& aAmplUnitStr, uint8_t aAmplUnitCode)
{
    InUpdate(*this, [&] {
        SetAmplUnitStr(aAmplUnitStr);
        SetAmplUnitCode(aAmplUnitCode);
    });
}

void TEchoListItem::AutoUnitChanged(bool Value)
{
    // Runs while the switch is still off, so the text setters take the table's texts.
    QString text;
    if (!Value)
        return;
    // Code 0 is skipped and keeps its text. A freshly initialised row has codes 0 and 244, so only
    // its amplitude text is looked up.
    if (FDistUnitCode != 0 && UnitTextOfCode(FDistUnitCode, text))
        SetDistUnitStr(text);
    if (FAmplUnitCode != 0 && UnitTextOfCode(FAmplUnitCode, text))
        SetAmplUnitStr(text);
}

// ---- other values ----------------------------------------------------------------------------------------

void TEchoListItem::SetIndexSPeak(int32_t Value)
{
    if (Value == FIndexSPeak)
        return;
    FIndexSPeak = Value;
    Changed(false);
}

void TEchoListItem::SetExtraValue(double Value)
{
    if (!FloatDiffers(FExtraValue, Value))
        return;
    FExtraValue = Value;
    Changed(false);
}

void TEchoListItem::SetExtraValue2(double Value)
{
    if (!FloatDiffers(FExtraValue2, Value))
        return;
    FExtraValue2 = Value;
    Changed(false);
}

void TEchoListItem::SetAmplADValue(uint16_t Value)
{
    if (Value == FAmplADValue)
        return;
    FAmplADValue = Value;
    Changed(false);
}

bool TEchoListItem::IsSelectedPeak() const
{
    // Compares with the current position, so moving rows can change the answer without any write:
    // index 3 matches at position 3, but no longer once a row inserted above pushes this one to 4.
    return FIndexSPeak != -1 && FIndexSPeak == GetIndex();
}

void TEchoListItem::SetSelectedPeak(bool aPeakSelected)
{
    // Clearing a row that is not selected keeps its stored index: with index 5 at position 2 the
    // call returns here and 5 stays.
    if (aPeakSelected == IsSelectedPeak())
        return;
    SetIndexSPeak(aPeakSelected ? GetIndex() : -1);
}

void TEchoListItem::AssignTo(TPersistent* Dest)
{
    // Copies field to field, so none of the setters' flag or state steps run on the destination. A
    // destination of another class gets only the base assignment below.
    if (auto* dest = dynamic_cast<TEchoListItem*>(Dest)) {
        dest->FDistValue = FDistValue;
        dest->FDistValueValid = FDistValueValid;
        dest->FDistUnitStr = FDistUnitStr;
        dest->FDistUnitCode = FDistUnitCode;
        dest->FAmplValue = FAmplValue;
        dest->FAmplValueValid = FAmplValueValid;
        dest->FAmplUnitStr = FAmplUnitStr;
        dest->FAmplUnitCode = FAmplUnitCode;
        dest->FIndexSPeak = FIndexSPeak;
        dest->FExtraValue = FExtraValue;
        dest->FExtraValue2 = FExtraValue2;
        dest->FAmplADValue = FAmplADValue;
    }
    TBaseTableItem::AssignTo(Dest);
}
