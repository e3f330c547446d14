/*
 * Turns parameter items into plain numbers, moves an owner item's limit bounds so that they follow
 * another item, and maps type and user codes to item classes and security words. A bound takes one
 * path: the offset comes from the owner's dependence settings, is brought into the dependence
 * item's unit, is added to that item's value, and the sum goes to the owner's limit with that same
 * unit. The offset lookups answer 0 when the owner or its settings are missing, while the bound
 * setters answer false when a part they need is missing. No state is kept between calls.
 */
#include "params/ParamModelRoutines.h"

#include "params/LimitValueCasts.h"
#include "params/TBaseParamItemDependenceSettings.h"
#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/TIntegerParamItem.h"
#include "params/TNumTypeMaxMinLimitItem.h"
#include "params/TStringParamItem.h"

#include <cmath>

bool GetParamValueAsNumber(const TBaseParamItem* aItem, double& aValue)
{
    // String items are turned away by type before the conversion is tried, so a text that happens
    // to look like a number is not taken as one.
    if (!aItem || aItem->GetParameterType() == TParamValueType::pvt_String)
        return false;
    return aItem->GetValueAsDouble(aValue);
}

int32_t GetParamValueAsInteger(const TBaseParamItem* aItem)
{
    double value = 0;
    if (!GetParamValueAsNumber(aItem, value))
        return -1;
    // The fraction is cut, not rounded: 2.9 gives 2 and -2.9 gives -2.
    return LimitToInteger(value);
}

double GetDependenceOffsetValue(
    const TBaseParamItem* aOwner, const TParamItemMaxMinEqBaseDependenceSettings* aSettings, uint8_t aUnitCode)
{
    if (!aOwner || !aSettings || !aSettings->IsOffsetValueModeOn())
        return 0;
    const double offset = aSettings->GetOffsetValue();
    uint8_t fromUnit = 0;
    // The mode decides which unit the stored offset is in: its own unit code, or whatever unit the
    // owner's value has at the moment of the call. In the second case a change of the owner's unit
    // also changes the converted offset.
    switch (aSettings->GetOffsetValueMode()) {
    case TDependenceMaxMinEqOffsetValueMode::dpeMMEqOffsetVMode_OnWithoutUnitCode:
        return offset;
    case TDependenceMaxMinEqOffsetValueMode::dpeMMEqOffsetVMode_OnWithSelfUnitCode:
        fromUnit = aSettings->GetOffsetValueUnitCode();
        break;
    case TDependenceMaxMinEqOffsetValueMode::dpeMMEqOffsetVMode_SelfParamItemUnitCode:
        fromUnit = aOwner->GetValueUnitCode();
        break;
    default:
        return 0;
    }
    THARTValueConverter* converter = aOwner->GetValueConverterComp();
    if (!converter)
        return offset;
    // With equal units the offset is returned exactly as stored, without rounding from a
    // conversion and without depending on the converter knowing the unit.
    if (fromUnit == aUnitCode)
        return offset;
    double converted = 0;
    return converter->ConvertValueByUnitCode(offset, fromUnit, aUnitCode, converted) ? converted : 0;
}

namespace {

// Null for a null owner, which the callers below pass on as missing settings and so end with
// offset 0.
const TBaseParamItemDependenceSettings* Dependences(const TBaseParamItem* aOwner)
{
    return aOwner ? aOwner->GetDependenceSettings() : nullptr;
}

} // namespace

double GetMaxDependenceOffsetValue(const TBaseParamItem* aOwner, uint8_t aUnitCode)
{
    const auto* settings = Dependences(aOwner);
    return GetDependenceOffsetValue(aOwner, settings ? settings->GetMaxValueDependenceSettings() : nullptr, aUnitCode);
}

double GetMinDependenceOffsetValue(const TBaseParamItem* aOwner, uint8_t aUnitCode)
{
    const auto* settings = Dependences(aOwner);
    return GetDependenceOffsetValue(aOwner, settings ? settings->GetMinValueDependenceSettings() : nullptr, aUnitCode);
}

double GetEqDependenceOffsetValue(const TBaseParamItem* aOwner, uint8_t aUnitCode)
{
    const auto* settings = Dependences(aOwner);
    return GetDependenceOffsetValue(aOwner, settings ? settings->GetEqValueDependenceSettings() : nullptr, aUnitCode);
}

// The offset is converted to the requested unit first and truncated last, so a fraction is lost
// once, in the target unit.
int32_t GetMaxDependenceOffsetValueInt(const TBaseParamItem* aOwner, uint8_t aUnitCode)
{
    return LimitToInteger(GetMaxDependenceOffsetValue(aOwner, aUnitCode));
}

int32_t GetMinDependenceOffsetValueInt(const TBaseParamItem* aOwner, uint8_t aUnitCode)
{
    return LimitToInteger(GetMinDependenceOffsetValue(aOwner, aUnitCode));
}

int32_t GetEqDependenceOffsetValueInt(const TBaseParamItem* aOwner, uint8_t aUnitCode)
{
    return LimitToInteger(GetEqDependenceOffsetValue(aOwner, aUnitCode));
}

namespace {

enum class TBound { Max, Min, Equal };

// The bound value the dependence item gives, in its own unit: Float + offset (truncated for whole-number
// owners), Integer + truncated offset, Byte + the truncated offset's low byte (an integer sum, no wrap).
bool DependenceBoundValue(TBaseParamItem* aDependence, TBaseParamItem* aOwner, double aOffset, double& aBound)
{
    const TParamValueType owner = aOwner->GetParameterType();
    if (owner == TParamValueType::pvt_String)
        return false;
    double value = 0;
    switch (aDependence->GetParameterType()) {
    case TParamValueType::pvt_Float:
        if (!aDependence->GetValueAsDouble(value))
            return false;
        // The sum is formed before the cut. With value 10.6 and offset 0.7, a whole-number owner
        // gets 11 from 11.3; cutting each part first would give 10.
        aBound = aOffset + value;
        if (owner != TParamValueType::pvt_Float)
            aBound = LimitToInteger(aBound);
        return true;
    case TParamValueType::pvt_Integer:
        // Here the offset is cut before the addition, so 10 with offset 2.9 gives 12. Adding as
        // double keeps a sum beyond the 32-bit range from overflowing.
        aBound = double(LimitToInteger(aOffset)) + GetParamValueAsInteger(aDependence);
        return true;
    case TParamValueType::pvt_Byte:
        // The sum may pass 255: value 200 with offset 100 gives the bound 300, not 44.
        aBound = double(LimitToByte(aOffset)) + GetParamValueAsInteger(aDependence);
        return true;
    default:
        return false;
    }
}

bool SetBoundFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner, int32_t aIndex, TBound aBound)
{
    if (!aDependence || !aOwner || !aOwner->GetValueLimits())
        return false;
    // Index 0 is the place of the equality limit, so a maximum or minimum must name an index of 1
    // or more.
    if (aBound != TBound::Equal && aIndex < 1)
        return false;
    auto* limit = dynamic_cast<TNumTypeMaxMinLimitItem*>(aOwner->GetValueLimits()->GetItem(aIndex));
    if (!limit || (aBound == TBound::Equal && !limit->GetEqModeOn()))
        return false;
    // The offset is asked for in the dependence item's unit because it is added to that item's
    // value; both terms and the limit call must use this one unit.
    const uint8_t unit = aDependence->GetValueUnitCode();
    const double offset = aBound == TBound::Max ? GetMaxDependenceOffsetValue(aOwner, unit)
        : aBound == TBound::Min                 ? GetMinDependenceOffsetValue(aOwner, unit)
                                                : GetEqDependenceOffsetValue(aOwner, unit);
    double bound = 0;
    if (!DependenceBoundValue(aDependence, aOwner, offset, bound))
        return false;
    // An equality limit keeps its value in the maximum, which is why Equal shares the SetMaxValue
    // call.
    return aBound == TBound::Min ? limit->SetMinValue(unit, bound) : limit->SetMaxValue(unit, bound);
}

} // namespace

bool SetMaxLimitFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner, int32_t aIndex)
{
    return SetBoundFromDependence(aDependence, aOwner, aIndex, TBound::Max);
}

bool SetMinLimitFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner, int32_t aIndex)
{
    return SetBoundFromDependence(aDependence, aOwner, aIndex, TBound::Min);
}

bool SetEqualLimitFromDependence(TBaseParamItem* aDependence, TBaseParamItem* aOwner)
{
    return SetBoundFromDependence(aDependence, aOwner, 0, TBound::Equal);
}

// Bit 7 is masked off before the choice, so 0x82 selects the same class as 2. The cases follow the
// ordinals of TRParamType and must change with them.
TBaseParamItemClass GetParamItemClassByRParamType(int aCode)
{
    switch (aCode & 0x7F) {
    case 0:
        return ParamItemClassOf<TFloatParamItem>;
    case 1:
        return ParamItemClassOf<TIntegerParamItem>;
    case 2:
    case 4:
    case 5:
    case 6:
        return ParamItemClassOf<TByteParamItem>;
    case 3:
        return ParamItemClassOf<TStringParamItem>;
    default:
        return ParamItemClassOf<TBaseParamItem>;
    }
}

// The cases follow the ordinals of TParamValueType. Unlike the routine above nothing is masked, so
// 0x82 falls to the base item here.
TBaseParamItemClass GetParamItemClassByValueType(int aType)
{
    switch (aType) {
    case 0:
        return ParamItemClassOf<TFloatParamItem>;
    case 1:
        return ParamItemClassOf<TIntegerParamItem>;
    case 2:
        return ParamItemClassOf<TByteParamItem>;
    case 3:
        return ParamItemClassOf<TStringParamItem>;
    default:
        return ParamItemClassOf<TBaseParamItem>;
    }
}

// Each user type owns two neighbouring bits, visible and editable, and both access bits are added.
// Level 2 gives 3 shifted left by 4, 0x0030, which with 0xC000 makes 0xC030.
uint16_t GetSecurityCodeByUserTypeAccessLevel(int aLevel)
{
    switch (aLevel & 0x7F) {
    case 0:
        return 0xC003;
    case 1:
        return 0xC00C;
    case 2:
        return 0xC030;
    case 3:
        return 0xC0C0;
    default:
        return 0;
    }
}

// Relies on the enumeration order matching the cases above; uALev_Special has ordinal 4 and so
// gives 0.
uint16_t GetSecurityCodeByUserTypeAccessLevel(TUserTypeAccessLevel aLevel)
{
    return GetSecurityCodeByUserTypeAccessLevel(static_cast<int>(aLevel));
}
