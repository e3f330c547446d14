#include "params/TByteParamItem.h"

#include <cmath>

void TByteParamItem::Create(TCollection* Collection, int32_t aParamID)
{
    TBaseParamItem::Create(Collection, aParamID, TParamValueType::pvt_Byte);
    SetRealParamTypeValue(TRParamType::ptype_Byte);
}

bool TByteParamItem::FromDouble(double aValue, uint8_t& aResult) const
{
    // The low byte of the truncated value; a value no 64-bit integer holds has none.
    if (!(std::fabs(aValue) < 9.2e18))
        return false;
    aResult = static_cast<uint8_t>(static_cast<int64_t>(std::trunc(aValue)));
    return true;
}

bool TByteParamItem::LimitCheck(uint8_t aValue)
{
    return !GetValueLimits() || GetValueLimits()->IsValueInLimits(aValue, GetValueUnitCode());
}
