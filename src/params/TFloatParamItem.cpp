/*
 * Binds the generic numeric item to Double: the text follows the item's own digit settings, and
 * checks go to its limits together with its unit code.
 */
#include "params/TFloatParamItem.h"

void TFloatParamItem::Create(TCollection* Collection, int32_t aParamID)
{
    TBaseParamItem::Create(Collection, aParamID, TParamValueType::pvt_Float);
    SetRealParamTypeValue(TRParamType::ptype_Float);
}

QString TFloatParamItem::FormatTyped(double aValue) const
{
    return FormatValueText(aValue, GetDecimalNum(), GetLeadingZeroNum(), GetTrailingZeroNum());
}

bool TFloatParamItem::FromDouble(double aValue, double& aResult) const
{
    aResult = aValue;
    return true;
}

bool TFloatParamItem::LimitCheck(double aValue)
{
    // An item without a limits collection accepts every value.
    return !GetValueLimits() || GetValueLimits()->IsValueInLimits(GetValueUnitCode(), aValue);
}
