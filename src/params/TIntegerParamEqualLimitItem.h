#pragma once
// An equality limit of an Integer parameter.

#include "params/TIntegerParamMaxMinLimitItem.h"

class TIntegerParamEqualLimitItem : public TIntegerParamMaxMinLimitItem {
public:
    int32_t GetEqualValue() const { return GetMaxValue(); }
    // Sets the value; the maximum and minimum mirror each other.
    void SetEqualValue(int32_t Value) { SetMaxValue(Value); }

protected:
    void Init() override
    {
        TIntegerParamMaxMinLimitItem::Init();
        SetEqModeOn(true);
    }
};
