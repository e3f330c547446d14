// Lookups of a parameter collection and its values by parameter number.

#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/TIntegerParamItem.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TStringParamItem.h"

namespace {

// Finds items of the collection by scanning it in order, so the first match wins and a miss gives
// null, and writes values to an item found by its parameter number. The typed finders filter on
// the item's type code and then cast, so callers get a pointer of the right class or null. Lookups
// by digit go through this mapping, where digits A to D become segments A to D and anything else
// means the whole parameter. The numeric setters all end in the double overload, while text has
// its own path.
TParamSegmentedType SegmentOfDigit(TParamDigitSType aDigit)
{
    switch (aDigit) {
    case TParamDigitSType::pdst_DigitA:
        return TParamSegmentedType::pst_SegmentedA;
    case TParamDigitSType::pdst_DigitB:
        return TParamSegmentedType::pst_SegmentedB;
    case TParamDigitSType::pdst_DigitC:
        return TParamSegmentedType::pst_SegmentedC;
    case TParamDigitSType::pdst_DigitD:
        return TParamSegmentedType::pst_SegmentedD;
    default:
        return TParamSegmentedType::pst_NotSegmented;
    }
}

} // namespace

TBaseParamItem* TParameterItemsPHV3::GetItemByParamID(int32_t aParamID) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetParameterID() == aParamID)
            return GetItem(i);
    return nullptr;
}

TBaseParamItem* TParameterItemsPHV3::GetItemByType(int32_t aParamID, TParamValueType aParamType) const
{
    // Only the first item with the ID is tested; when its type differs the answer is null and no
    // later item is tried. This relies on item IDs being unique in the collection.
    TBaseParamItem* item = GetItemByParamID(aParamID);
    return item && item->GetParameterType() == aParamType ? item : nullptr;
}

TFloatParamItem* TParameterItemsPHV3::GetItemFloatType(int32_t aParamID) const
{
    // The cast passes null through, and also gives null should an item report the float type
    // without being of the float class.
    return dynamic_cast<TFloatParamItem*>(GetItemByType(aParamID, TParamValueType::pvt_Float));
}

TIntegerParamItem* TParameterItemsPHV3::GetItemIntegerType(int32_t aParamID) const
{
    return dynamic_cast<TIntegerParamItem*>(GetItemByType(aParamID, TParamValueType::pvt_Integer));
}

TByteParamItem* TParameterItemsPHV3::GetItemByteType(int32_t aParamID) const
{
    return dynamic_cast<TByteParamItem*>(GetItemByType(aParamID, TParamValueType::pvt_Byte));
}

TStringParamItem* TParameterItemsPHV3::GetItemStringType(int32_t aParamID) const
{
    return dynamic_cast<TStringParamItem*>(GetItemByType(aParamID, TParamValueType::pvt_String));
}

TBaseParamItem* TParameterItemsPHV3::GetItemByParamNumberID(int32_t aParamNumberID) const
{
    // The items of a segmented parameter share one number, so this returns whichever digit stands
    // first in the collection, not a particular one.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetParameterNumberID() == aParamNumberID)
            return GetItem(i);
    return nullptr;
}

TBaseParamItem* TParameterItemsPHV3::GetItemByParamNumberIDByType(
    int32_t aParamNumberID, TParamValueType aParamType) const
{
    // Number and type are tested together, so an item with the number but another type is passed
    // over and a later one can still match, unlike in GetItemByType.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetParameterNumberID() == aParamNumberID && GetItem(i)->GetParameterType() == aParamType)
            return GetItem(i);
    return nullptr;
}

TFloatParamItem* TParameterItemsPHV3::GetItemByParamNumberIDFloatType(int32_t aParamNumberID) const
{
    return dynamic_cast<TFloatParamItem*>(GetItemByParamNumberIDByType(aParamNumberID, TParamValueType::pvt_Float));
}

TIntegerParamItem* TParameterItemsPHV3::GetItemByParamNumberIDIntegerType(int32_t aParamNumberID) const
{
    return dynamic_cast<TIntegerParamItem*>(GetItemByParamNumberIDByType(aParamNumberID, TParamValueType::pvt_Integer));
}

TByteParamItem* TParameterItemsPHV3::GetItemByParamNumberIDByteType(int32_t aParamNumberID) const
{
    return dynamic_cast<TByteParamItem*>(GetItemByParamNumberIDByType(aParamNumberID, TParamValueType::pvt_Byte));
}

TStringParamItem* TParameterItemsPHV3::GetItemByParamNumberIDStringType(int32_t aParamNumberID) const
{
    return dynamic_cast<TStringParamItem*>(GetItemByParamNumberIDByType(aParamNumberID, TParamValueType::pvt_String));
}

TBaseParamItem* TParameterItemsPHV3::GetItemByParamNumberIDAndSegmentType(
    int32_t aParamNumberID, TParamSegmentedType aSegmentType) const
{
    // The segment must match exactly: asking for the unsegmented item of a number that has only
    // digit items finds nothing.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->GetParameterNumberID() == aParamNumberID
            && GetItem(i)->GetParameterSegmentedType() == aSegmentType)
            return GetItem(i);
    return nullptr;
}

TBaseParamItem* TParameterItemsPHV3::GetItemByParamNumberIDAndParamDigitSType(
    int32_t aParamNumberID, TParamDigitSType aParamDigitSType) const
{
    // For example, digit B of number 12 looks for number 12 with segment B.
    return GetItemByParamNumberIDAndSegmentType(aParamNumberID, SegmentOfDigit(aParamDigitSType));
}

// Values by number ------------------------------------------------------------------------------------------

bool TParameterItemsPHV3::SetParamValueByParamNumberID(
    int32_t aParamNumberID, double aValue, TParamDigitSType aParamDigitSType)
{
    TBaseParamItem* item = GetItemByParamNumberIDAndParamDigitSType(aParamNumberID, aParamDigitSType);
    // String items are refused before anything is written, so a number never reaches a text
    // parameter this way.
    if (!item || item->GetParameterType() == TParamValueType::pvt_String)
        return false;
    // Integer and byte items truncate toward zero themselves (bytes keeping the low 8 bits).
    item->SetValueAsDouble(aValue);
    return true;
}

bool TParameterItemsPHV3::SetParamValueByParamNumberID(
    int32_t aParamNumberID, int32_t aValue, TParamDigitSType aParamDigitSType)
{
    // The cast selects the double overload; without it the call would resolve to this same method
    // and recurse without end. A double holds every int32_t exactly, so 2147483647 arrives
    // unchanged.
    return SetParamValueByParamNumberID(aParamNumberID, static_cast<double>(aValue), aParamDigitSType);
}

bool TParameterItemsPHV3::SetParamValueByParamNumberID(
    int32_t aParamNumberID, uint8_t aValue, TParamDigitSType aParamDigitSType)
{
    // The cast picks the double overload here too, and 0 to 255 convert exactly.
    return SetParamValueByParamNumberID(aParamNumberID, static_cast<double>(aValue), aParamDigitSType);
}

bool TParameterItemsPHV3::SetParamValueByParamNumberID(
    int32_t aParamNumberID, const QString& aValue, TParamDigitSType aParamDigitSType)
{
    // One cast covers both refusals: a missing item and an item that is not a string item come out
    // as null.
    auto* item
        = dynamic_cast<TStringParamItem*>(GetItemByParamNumberIDAndParamDigitSType(aParamNumberID, aParamDigitSType));
    if (!item)
        return false;
    item->SetValue(aValue);
    return true;
}

bool TParameterItemsPHV3::SetParamValueChangeStateByParamNumberID(int32_t aParamNumberID, bool aValueChangeState)
{
    // No digit is asked for, so with digits A to D in that order only A takes the flag and B to D
    // keep theirs.
    TBaseParamItem* item = GetItemByParamNumberID(aParamNumberID);
    if (!item)
        return false;
    item->SetValueChangedState(aValueChangeState);
    return true;
}
