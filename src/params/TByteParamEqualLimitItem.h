#pragma once
// An equality limit of a Byte parameter.

#include "params/TByteParamMaxMinLimitItem.h"

class TByteParamEqualLimitItem : public TByteParamMaxMinLimitItem {
public:
    uint8_t GetEqualValue() const { return GetMaxValue(); }
    // Sets the value; the maximum and minimum mirror each other.
    void SetEqualValue(uint8_t Value) { SetMaxValue(Value); }

protected:
    void Init() override
    {
        TByteParamMaxMinLimitItem::Init();
        SetEqModeOn(true);
    }
};
