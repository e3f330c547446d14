/*
 * Applies changes to a curve point's amplitude, distance and units, filtering out repeats before
 * anything is announced. Amplitude and distance both pass through StoreValue, while unit texts and
 * codes go through the shared item helpers. Init and CopyCurveValuesTo assign the fields directly
 * instead, so their own assignments bypass the setters' comparison and reporting.
 */
#include "echo/TEchoCurvePoint.h"

#include "echo/EchoFloat.h"
#include "echo/UnitFieldStore.h"
#include "platform/UpdateBracket.h"

void TEchoCurvePoint::Init()
{
    TBaseEchoMapItem::Init();
    FAmplValue = 0;
    FDistValue = 0;
    FDistValueValid = false;
    FAmplValueUnitStr.clear();
    FAmplValueUnitCode = 0;
    FDistValueUnitStr.clear();
    FDistValueUnitCode = 0;
}

void TEchoCurvePoint::StoreValue(double& Field, double Value)
{
    // The comparison comes before the bracket, so a value that does not differ opens no update at
    // all.
    if (!FloatDiffers(Field, Value))
        return;
    InUpdate(*this, [&] {
        Field = Value;
        ValueChanged();
    });
}

void TEchoCurvePoint::SetAmplValue(double Value)
{
    StoreValue(FAmplValue, Value);
}

void TEchoCurvePoint::SetDistValue(double Value)
{
    StoreValue(FDistValue, Value);
}

void TEchoCurvePoint::SetDistValueValid(bool Value)
{
    if (Value == FDistValueValid)
        return;
    FDistValueValid = Value;
    Changed(false);
}

void TEchoCurvePoint::StoreUnitCode(uint8_t& Code, QString& Text, uint8_t Value)
{
    StoreItemUnitCode(*this, Code, Text, Value, [](uint8_t aCode, QString& aText) { UnitTextOfCode(aCode, aText); });
}

void TEchoCurvePoint::SetAmplUnitStr(const QString& Value)
{
    StoreItemUnitText(*this, FAmplValueUnitStr, Value);
}

void TEchoCurvePoint::SetAmplUnitCode(uint8_t Value)
{
    StoreUnitCode(FAmplValueUnitCode, FAmplValueUnitStr, Value);
}

void TEchoCurvePoint::SetDistUnitStr(const QString& Value)
{
    StoreItemUnitText(*this, FDistValueUnitStr, Value);
}

void TEchoCurvePoint::SetDistUnitCode(uint8_t Value)
{
    StoreUnitCode(FDistValueUnitCode, FDistValueUnitStr, Value);
}

// The order suits both modes. With automatic text off, the given text is stored and the code
// leaves it alone; with it on, the given text is dropped and the code brings in the table's text.
void TEchoCurvePoint::SetAmplUnit(const QString& aAmplUnitStr, uint8_t aAmplUnitCode)
{
    InUpdate(*this, [&] {
        SetAmplUnitStr(aAmplUnitStr);
        SetAmplUnitCode(aAmplUnitCode);
    });
}

void TEchoCurvePoint::SetDistUnit(const QString& aDistUnitStr, uint8_t aDistUnitCode)
{
    InUpdate(*this, [&] {
        SetDistUnitStr(aDistUnitStr);
        SetDistUnitCode(aDistUnitCode);
    });
}

void TEchoCurvePoint::DoAutoUnitStrByUnitCodeChange(bool NewValue)
{
    // Runs while the switch is still off, so the text setters take the table's texts.
    if (!NewValue || !GetUnitCodeTableComp())
        return;
    QString text;
    // A code the table cannot resolve keeps its old text. With distance code 0 and a resolvable
    // amplitude code 7, only the amplitude text is replaced.
    if (FDistValueUnitCode != 0 && UnitTextOfCode(FDistValueUnitCode, text))
        SetDistUnitStr(text);
    if (FAmplValueUnitCode != 0 && UnitTextOfCode(FAmplValueUnitCode, text))
        SetAmplUnitStr(text);
}

bool TEchoCurvePoint::GetValueOkValid() const
{
    // Clearing the distance flag alone makes this false, even while the base flag is still set.
    return TBaseEchoMapItem::GetValueOkValid() && FDistValueValid;
}

void TEchoCurvePoint::SetValueOkValid(bool Value)
{
    InUpdate(*this, [&] {
        SetDistValueValid(Value);
        TBaseEchoMapItem::SetValueOkValid(Value);
    });
}

void TEchoCurvePoint::CopyCurveValuesTo(TEchoCurvePoint* Dest) const
{
    Dest->FAmplValue = FAmplValue;
    Dest->FDistValue = FDistValue;
    Dest->FDistValueValid = FDistValueValid;
    Dest->FAmplValueUnitStr = FAmplValueUnitStr;
    Dest->FAmplValueUnitCode = FAmplValueUnitCode;
    Dest->FDistValueUnitStr = FDistValueUnitStr;
    Dest->FDistValueUnitCode = FDistValueUnitCode;
}
