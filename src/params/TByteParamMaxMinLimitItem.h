/*
 * Gives byte-typed access to bounds that the base keeps as floating-point numbers, and writes a
 * bound only when that would change something.
 */
#pragma once
// A range limit of a Byte parameter: bounds read as the stored value truncated to a byte.

#include "params/LimitValueCasts.h"
#include "params/TCustomNumTypeMaxMinLimitItem.h"

class TByteParamMaxMinLimitItem : public TCustomNumTypeMaxMinLimitItem {
public:
    using TCustomNumTypeMaxMinLimitItem::SetMaxValue;
    using TCustomNumTypeMaxMinLimitItem::SetMinValue;

    uint8_t GetMaxValue() const { return LimitToByte(GetMaxValueInFloat()); }
    void SetMaxValue(uint8_t Value)
    {
        // In equal mode a differing minimum also forces the write, so both bounds can meet at one
        // value.
        if (Value != GetMaxValue() || (GetEqModeOn() && Value != GetMinValue()))
            SetMaxValueInFloat(double(Value));
    }
    uint8_t GetMinValue() const { return LimitToByte(GetMinValueInFloat()); }
    void SetMinValue(uint8_t Value)
    {
        if (Value != GetMinValue() || (GetEqModeOn() && Value != GetMaxValue()))
            SetMinValueInFloat(double(Value));
    }

protected:
    void Init() override
    {
        // The base goes first, so the byte type is what remains set.
        TCustomNumTypeMaxMinLimitItem::Init();
        SetValueType(TMaxMinEqLimitValueType::mmLvT_Byte);
    }
};
