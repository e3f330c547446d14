#pragma once
// An equality limit of a Float parameter: the value must equal EqualValue exactly.

#include "params/TFloatParamMaxMinLimitItem.h"

class TFloatParamEqualLimitItem : public TFloatParamMaxMinLimitItem {
public:
    double GetEqualValue() const { return GetMaxValue(); }
    // Sets the value; the maximum and minimum mirror each other.
    void SetEqualValue(double Value) { SetMaxValue(Value); }

protected:
    void Init() override
    {
        TFloatParamMaxMinLimitItem::Init();
        SetEqModeOn(true);
    }
};
