/*
 * Tests a number against a stored maximum and minimum, and changes those bounds. A check first
 * settles the unit question, refusing or converting the value for each bound, then compares and
 * records the answer. Writing a bound with a unit code takes the same unit decision and then goes
 * through the plain Double setters. Those keep the two bounds equal in equality mode and report
 * the change through LimitChanged. The integer overloads pass through the Double versions, so the
 * rules exist once.
 */
#include "params/TNumTypeMaxMinLimitItem.h"

#include "params/TBaseMaxMinEqLimitItems.h"
#include "platform/SysUtils.h"

#include <cmath>

void TNumTypeMaxMinLimitItem::Init()
{
    TBaseMaxMinEqLimitItem::Init();
    FMaxValue = 0;
    FMinValue = 0;
}

bool TNumTypeMaxMinLimitItem::ConvertUnit(double aValue, uint8_t aFromUnit, uint8_t aToUnit, double& aResult) const
{
    // Equal units need no converter, so this case works even for a limit that belongs to no
    // collection.
    if (aFromUnit == aToUnit) {
        aResult = aValue;
        return true;
    }
    TBaseMaxMinEqLimitItems* limits = GetLimitCollection();
    return limits && limits->ConvertValueByUnitCode(aValue, aFromUnit, aToUnit, aResult);
}

bool TNumTypeMaxMinLimitItem::IsValueInLimit(uint8_t aValueUnitCode, double aValue)
{
    // The lambda gathers the early returns into one result, so each way out is recorded by
    // SetIsValueCheckOkAtLast below.
    const bool result = [&] {
        if (!GetLimitCheckOn())
            return true;
        const bool maxOn = GetMaxValueCheckOn();
        const bool minOn = GetMinValueCheckOn();
        // Each bound can have its own unit, so the value is kept twice, once in the unit of each
        // bound.
        double forMax = aValue;
        double forMin = aValue;
        if (GetCheckUnitCodeOn()) {
            if (!GetAutoConvertAtUnitCodeOn()) {
                if ((maxOn && aValueUnitCode != GetMaxValueUnitCode())
                    || (minOn && aValueUnitCode != GetMinValueUnitCode()))
                    return false;
            } else if (GetEqModeOn() || maxOn) {
                // In equality mode the value is compared with the maximum alone, so only the
                // maximum's unit matters and the minimum's conversion below is skipped.
                if (!ConvertUnit(aValue, aValueUnitCode, GetMaxValueUnitCode(), forMax))
                    return false;
            }
            if (GetAutoConvertAtUnitCodeOn() && !GetEqModeOn() && minOn
                && !ConvertUnit(aValue, aValueUnitCode, GetMinValueUnitCode(), forMin))
                return false;
        }
        // A NaN in any of the four numbers refuses the value, even when it sits in a bound that is
        // not being tested.
        if (std::isnan(forMax) || std::isnan(forMin) || std::isnan(FMaxValue) || std::isnan(FMinValue))
            return false;
        // The comparison is exact, with no tolerance, so a converted value must hit the stored one
        // precisely.
        if (GetEqModeOn())
            return forMax == FMaxValue;
        if (maxOn && minOn)
            return forMin >= FMinValue && forMax <= FMaxValue;
        if (maxOn)
            return forMax <= FMaxValue;
        return forMin >= FMinValue;
    }();
    SetIsValueCheckOkAtLast(result);
    return result;
}

bool TNumTypeMaxMinLimitItem::IsValueInLimit(uint8_t aValueUnitCode, int32_t aValue)
{
    return IsValueInLimit(aValueUnitCode, double(aValue));
}

bool TNumTypeMaxMinLimitItem::IsValueInLimit(uint8_t aValueUnitCode, uint8_t aValue)
{
    return IsValueInLimit(aValueUnitCode, double(aValue));
}

bool TNumTypeMaxMinLimitItem::GetFirstLimitInValue(double& aOkValue, uint8_t& aOkValueUnitCode)
{
    const bool maxOn = GetMaxValueCheckOn();
    const bool minOn = GetMinValueCheckOn();
    bool useMax = false;
    // For a range of 10 to 20 the answer is 10, with only the maximum tested it is 20, and an
    // equality limit answers from its maximum.
    if (GetEqModeOn() && (maxOn || minOn))
        useMax = true;
    else if (minOn)
        useMax = false;
    else if (maxOn)
        useMax = true;
    else
        return false;
    aOkValue = useMax ? FMaxValue : FMinValue;
    if (GetCheckUnitCodeOn())
        aOkValueUnitCode = useMax ? GetMaxValueUnitCode() : GetMinValueUnitCode();
    return true;
}

bool TNumTypeMaxMinLimitItem::GetFirstLimitInValue(int32_t& aOkValue, uint8_t& aOkValueUnitCode)
{
    double value = 0;
    if (!GetFirstLimitInValue(value, aOkValueUnitCode))
        return false;
    // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    aOkValue = static_cast<int32_t>(std::trunc(value));
    return true;
}

bool TNumTypeMaxMinLimitItem::GetFirstLimitInValue(uint8_t& aOkValue, uint8_t& aOkValueUnitCode)
{
    double value = 0;
    if (!GetFirstLimitInValue(value, aOkValueUnitCode))
        return false;
    // The step through int64_t makes a value beyond a byte wrap in a defined way, 300 giving 44;
    // converting such a Double straight to uint8_t is undefined in C++.
    aOkValue = static_cast<uint8_t>(static_cast<int64_t>(std::trunc(value)));
    return true;
}

void TNumTypeMaxMinLimitItem::SetMaxValueInFloat(double Value)
{
    // In equality mode the early return needs both bounds to match already; with maximum 5 and
    // minimum 3, setting 5 still has to bring the minimum up. A NaN equals nothing, so it always
    // counts as a change.
    if (Value == FMaxValue && (!GetEqModeOn() || Value == FMinValue))
        return;
    FMaxValue = Value;
    if (GetEqModeOn())
        FMinValue = Value;
    // Called after both bounds are stored, so whatever reacts to the change finds them consistent.
    LimitChanged();
}

void TNumTypeMaxMinLimitItem::SetMinValueInFloat(double Value)
{
    if (Value == FMinValue && (!GetEqModeOn() || Value == FMaxValue))
        return;
    FMinValue = Value;
    if (GetEqModeOn())
        FMaxValue = Value;
    LimitChanged();
}

bool TNumTypeMaxMinLimitItem::TakeBoundValue(
    uint8_t aValueUnitCode, double aValue, uint8_t aBoundUnit, double& aResult) const
{
    if (!GetCheckUnitCodeOn()) {
        aResult = aValue;
        return true;
    }
    if (!GetAutoConvertAtUnitCodeOn()) {
        // aResult is filled even when the unit is refused; SetMaxValue and SetMinValue then return
        // before using it.
        aResult = aValue;
        return aValueUnitCode == aBoundUnit;
    }
    return ConvertUnit(aValue, aValueUnitCode, aBoundUnit, aResult);
}

bool TNumTypeMaxMinLimitItem::SetMaxValue(uint8_t aValueUnitCode, double aValue)
{
    double value = 0;
    if (!TakeBoundValue(aValueUnitCode, aValue, GetMaxValueUnitCode(), value))
        return false;
    SetMaxValueInFloat(value);
    return true;
}

bool TNumTypeMaxMinLimitItem::SetMinValue(uint8_t aValueUnitCode, double aValue)
{
    double value = 0;
    if (!TakeBoundValue(aValueUnitCode, aValue, GetMinValueUnitCode(), value))
        return false;
    SetMinValueInFloat(value);
    return true;
}

void TNumTypeMaxMinLimitItem::SetEqualValueUnitCode(uint8_t Value)
{
    if (GetEqModeOn())
        SetMaxValueUnitCode(Value);
}

void TNumTypeMaxMinLimitItem::AssignTo(TPersistent* Dest)
{
    if (auto* dest = dynamic_cast<TNumTypeMaxMinLimitItem*>(Dest)) {
        // Copied directly, without LimitChanged and without the equality rule, before the base
        // class handles the rest.
        dest->FMaxValue = FMaxValue;
        dest->FMinValue = FMinValue;
    }
    TBaseMaxMinEqLimitItem::AssignTo(Dest);
}
