/*
 * Supplies the 32-bit integer side of a numeric parameter: its type, its text form, conversion
 * from floating point and the limit check.
 */
#include "params/TIntegerParamItem.h"

#include <cmath>
#include <limits>

void TIntegerParamItem::Create(TCollection* Collection, int32_t aParamID)
{
    TBaseParamItem::Create(Collection, aParamID, TParamValueType::pvt_Integer);
    SetRealParamTypeValue(TRParamType::ptype_Integer);
}

void TIntegerParamItem::Init()
{
    TNumericParamItem::Init();
    InitFormatNumbers(3, 4, 0);
    StoreValueText(GetValueInStr());
}

QString TIntegerParamItem::FormatTyped(int32_t aValue) const
{
    return FormatValueText(aValue, 0, GetLeadingZeroNum(), 0);
}

bool TIntegerParamItem::FromDouble(double aValue, int32_t& aResult) const
{
    const double truncated = std::trunc(aValue);
    // The negated test also refuses NaN. 3.9 becomes 3 and -3.9 becomes -3, while 2147483648 is
    // refused and leaves aResult unchanged.
    if (!(truncated >= std::numeric_limits<int32_t>::min() && truncated <= std::numeric_limits<int32_t>::max()))
        return false;
    aResult = static_cast<int32_t>(truncated);
    return true;
}

bool TIntegerParamItem::LimitCheck(int32_t aValue)
{
    return !GetValueLimits() || GetValueLimits()->IsValueInLimits(aValue, GetValueUnitCode());
}
