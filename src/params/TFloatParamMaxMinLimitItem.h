/*
 * Gives the Double-based range limit typed bounds that skip writes which would change nothing.
 */
#pragma once
// A range limit of a Float parameter.

#include "params/TCustomNumTypeMaxMinLimitItem.h"

class TFloatParamMaxMinLimitItem : public TCustomNumTypeMaxMinLimitItem {
public:
    using TCustomNumTypeMaxMinLimitItem::SetMaxValue;
    using TCustomNumTypeMaxMinLimitItem::SetMinValue;

    double GetMaxValue() const { return (GetMaxValueInFloat()); }
    void SetMaxValue(double Value)
    {
        // In equality mode the other bound must match as well: with maximum 5 and minimum 3,
        // setting 5 again is still passed on, while outside that mode it is skipped.
        if (Value != GetMaxValue() || (GetEqModeOn() && Value != GetMinValue()))
            SetMaxValueInFloat(double(Value));
    }
    double GetMinValue() const { return (GetMinValueInFloat()); }
    void SetMinValue(double Value)
    {
        if (Value != GetMinValue() || (GetEqModeOn() && Value != GetMaxValue()))
            SetMinValueInFloat(double(Value));
    }

protected:
    void Init() override
    {
        TCustomNumTypeMaxMinLimitItem::Init();
        // Set after the base Init so that the Float type is the one that remains.
        SetValueType(TMaxMinEqLimitValueType::mmLvT_Float);
    }
};
