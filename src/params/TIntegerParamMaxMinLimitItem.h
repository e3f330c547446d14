/*
 * Gives a range limit an int32_t face over bounds kept as Double, truncating when they are read
 * and widening when they are written.
 */
#pragma once
// A range limit of an Integer parameter: bounds read as the stored value truncated; every integer is accepted.

#include "params/LimitValueCasts.h"
#include "params/TCustomNumTypeMaxMinLimitItem.h"

class TIntegerParamMaxMinLimitItem : public TCustomNumTypeMaxMinLimitItem {
public:
    using TCustomNumTypeMaxMinLimitItem::SetMaxValue;
    using TCustomNumTypeMaxMinLimitItem::SetMinValue;

    int32_t GetMaxValue() const { return LimitToInteger(GetMaxValueInFloat()); }
    void SetMaxValue(int32_t Value)
    {
        // An equality limit keeps both bounds the same, so an unchanged maximum is still written
        // when the minimum differs: with maximum 5 and minimum 3, SetMaxValue(5) goes through and
        // makes both 5.
        if (Value != GetMaxValue() || (GetEqModeOn() && Value != GetMinValue()))
            SetMaxValueInFloat(double(Value));
    }
    int32_t GetMinValue() const { return LimitToInteger(GetMinValueInFloat()); }
    void SetMinValue(int32_t Value)
    {
        if (Value != GetMinValue() || (GetEqModeOn() && Value != GetMaxValue()))
            SetMinValueInFloat(double(Value));
    }

protected:
    void Init() override
    {
        TCustomNumTypeMaxMinLimitItem::Init();
        SetValueType(TMaxMinEqLimitValueType::mmLvT_Integer);
    }
};
