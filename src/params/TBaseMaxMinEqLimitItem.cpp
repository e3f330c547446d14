/*
 * Holds the settings of one limit and reports their changes; no value is compared with a bound
 * here. The setters return early when nothing would change, so a write that does change something
 * ends in one LimitChanged call. In equality mode SetLimitCheckOn and the unit code setters move
 * both bounds together, whereas SetMaxValueCheckOn and SetMinValueCheckOn touch only their own
 * bound. The dependence value is kept both as a number and as text, and the value type decides
 * which of the two leads.
 */
#include "params/TBaseMaxMinEqLimitItem.h"

#include "params/ParamXml.h"
#include "params/TBaseMaxMinEqLimitItems.h"
#include "platform/SysUtils.h"

void TBaseMaxMinEqLimitItem::Create(TCollection* Collection)
{
    // The base call has to come first: GetIndex gives the position in the collection, which the
    // item must have joined by then.
    TBaseItem::Create(Collection);
    FNoIndex = GetIndex();
}

void TBaseMaxMinEqLimitItem::Init()
{
    TBaseItem::Init();
    FLimitCaption.clear();
    FLimitCheckOnEnabled = true;
    FLimitCheckUnitCodeOn = false;
    FAutoConvertAtUnitCodeOn = true;
    FIsValueCheckOkAtLast = false;
    FMaxValueCheckOn = false;
    FMaxValueUnitCode = 0;
    FMinValueCheckOn = false;
    FMinValueUnitCode = 0;
    FDependenceModeEnabled = false;
    // The number and its text start as the same value, so both forms agree before the first write.
    FDependenceValueInFloat = -1;
    FDependenceValueInStr = ParamXml::FloatText(-1);
}

TBaseMaxMinEqLimitItems* TBaseMaxMinEqLimitItem::GetLimitCollection() const
{
    // Null without a collection and also when the collection is of another class.
    return dynamic_cast<TBaseMaxMinEqLimitItems*>(GetCollection());
}

void TBaseMaxMinEqLimitItem::SetLimitCaption(const QString& Value)
{
    if (Value == FLimitCaption)
        return;
    FLimitCaption = Value;
    LimitChanged();
}

void TBaseMaxMinEqLimitItem::SetLimitCheckOnEnabled(bool Value)
{
    if (Value == FLimitCheckOnEnabled)
        return;
    FLimitCheckOnEnabled = Value;
    LimitChanged();
}

bool TBaseMaxMinEqLimitItem::GetLimitCheckOn() const
{
    // FLimitCheckOnEnabled silences both bounds without clearing their flags, so switching it on
    // again restores the earlier choice.
    return FLimitCheckOnEnabled && (FMaxValueCheckOn || FMinValueCheckOn);
}

void TBaseMaxMinEqLimitItem::SetLimitCheckOn(bool Value)
{
    // A range limit ignores the write. An equality limit skips it only when both flags already
    // match: with maximum on and minimum off, writing true still switches the minimum on.
    if (!FEqModeOn || (FMaxValueCheckOn == Value && FMinValueCheckOn == Value))
        return;
    FMaxValueCheckOn = Value;
    FMinValueCheckOn = Value;
    LimitChanged();
}

void TBaseMaxMinEqLimitItem::SetCheckUnitCodeOn(bool Value)
{
    if (Value == FLimitCheckUnitCodeOn)
        return;
    FLimitCheckUnitCodeOn = Value;
    LimitChanged();
}

void TBaseMaxMinEqLimitItem::SetAutoConvertAtUnitCodeOn(bool Value)
{
    if (Value == FAutoConvertAtUnitCodeOn)
        return;
    FAutoConvertAtUnitCodeOn = Value;
    LimitChanged();
}

void TBaseMaxMinEqLimitItem::SetMaxValueCheckOn(bool Value)
{
    if (Value == FMaxValueCheckOn)
        return;
    FMaxValueCheckOn = Value;
    LimitChanged();
}

void TBaseMaxMinEqLimitItem::SetMinValueCheckOn(bool Value)
{
    if (Value == FMinValueCheckOn)
        return;
    FMinValueCheckOn = Value;
    LimitChanged();
}

void TBaseMaxMinEqLimitItem::SetMaxValueUnitCode(uint8_t Value)
{
    // In equality mode the other bound is compared too. With codes 3 (maximum) and 5 (minimum),
    // writing 3 is not skipped, and both end up as 3.
    if (Value == FMaxValueUnitCode && (!FEqModeOn || Value == FMinValueUnitCode))
        return;
    FMaxValueUnitCode = Value;
    if (FEqModeOn)
        FMinValueUnitCode = Value;
    LimitChanged();
}

void TBaseMaxMinEqLimitItem::SetMinValueUnitCode(uint8_t Value)
{
    if (Value == FMinValueUnitCode && (!FEqModeOn || Value == FMaxValueUnitCode))
        return;
    FMinValueUnitCode = Value;
    if (FEqModeOn)
        FMaxValueUnitCode = Value;
    LimitChanged();
}

void TBaseMaxMinEqLimitItem::SetNoIndex(int32_t Value)
{
    if (Value == FNoIndex)
        return;
    // Only the stored number changes; the item keeps its place in the collection.
    FNoIndex = Value;
    LimitChanged();
}

void TBaseMaxMinEqLimitItem::SetDependenceModeEnabled(bool Value)
{
    if (Value == FDependenceModeEnabled)
        return;
    FDependenceModeEnabled = Value;
    LimitChanged();
}

void TBaseMaxMinEqLimitItem::SetDependenceValueInFloat(double Value)
{
    // For string limits the text leads, so a number written here must not replace it.
    if (FMaxMinEqType == TMaxMinEqLimitValueType::mmLvT_String || Value == FDependenceValueInFloat)
        return;
    FDependenceValueInFloat = Value;
    FDependenceValueInStr = ParamXml::FloatText(Value);
    LimitChanged();
}

QString TBaseMaxMinEqLimitItem::GetDependenceValueInStr() const
{
    if (FMaxMinEqType == TMaxMinEqLimitValueType::mmLvT_String)
        return FDependenceValueInStr;
    return ParamXml::FloatText(FDependenceValueInFloat);
}

void TBaseMaxMinEqLimitItem::SetDependenceValueInStr(const QString& Value)
{
    double number = 0;
    const bool isNumber = ParamXml::ParseFloat(Value, number);
    if (FMaxMinEqType != TMaxMinEqLimitValueType::mmLvT_String) {
        // Numeric limits pass through the number setter, which compares numbers and not spellings:
        // text that parses to the stored number reports no change.
        if (isNumber)
            SetDependenceValueInFloat(number);
        return;
    }
    if (Value == FDependenceValueInStr)
        return;
    FDependenceValueInStr = Value;
    // The number only follows the text here: "12" gives 12, while "abc" gives -1, the same number
    // as the text "-1". Only the text tells those two apart.
    FDependenceValueInFloat = isNumber ? number : -1;
    LimitChanged();
}

QString TBaseMaxMinEqLimitItem::GetDisplayName() const
{
    if (FLimitCaption.isEmpty())
        return Format(QStringLiteral("LimitItem_%0.2d"), { FNoIndex });
    // Ordinal 3 with the caption Warm gives "LimitItem_03_Warm".
    return Format(QStringLiteral("LimitItem_%0.2d_%s"), { FNoIndex, FLimitCaption });
}

void TBaseMaxMinEqLimitItem::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TBaseMaxMinEqLimitItem*>(Dest);
    if (!dest) {
        TBaseItem::AssignTo(Dest);
        return;
    }
    // The fields are written directly and not through the setters, which would report each one
    // and, in equality mode, overwrite the other bound's unit code.
    dest->FLimitCaption = FLimitCaption;
    dest->FLimitCheckOnEnabled = FLimitCheckOnEnabled;
    dest->FLimitCheckUnitCodeOn = FLimitCheckUnitCodeOn;
    dest->FAutoConvertAtUnitCodeOn = FAutoConvertAtUnitCodeOn;
    dest->FMaxMinEqType = FMaxMinEqType;
    dest->FEqModeOn = FEqModeOn;
    dest->FIsValueCheckOkAtLast = FIsValueCheckOkAtLast;
    dest->FMaxValueCheckOn = FMaxValueCheckOn;
    dest->FMaxValueUnitCode = FMaxValueUnitCode;
    dest->FMinValueCheckOn = FMinValueCheckOn;
    dest->FMinValueUnitCode = FMinValueUnitCode;
    dest->FNoIndex = FNoIndex;
    dest->FDependenceModeEnabled = FDependenceModeEnabled;
    dest->FDependenceValueInFloat = FDependenceValueInFloat;
    // Taken through the getter, so a numeric limit hands over text made from its current number.
    dest->FDependenceValueInStr = GetDependenceValueInStr();
    TBaseItem::AssignTo(Dest);
}
