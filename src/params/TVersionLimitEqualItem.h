#pragma once
// An exact firmware-version limit: EqualValue is the maximum, and the minimum mirrors it.

#include "params/TVersionLimitMaxMinItem.h"

class TVersionLimitEqualItem : public TVersionLimitMaxMinItem {
public:
    uint32_t GetEqualValue() const { return GetMaxValue(); }
    void SetEqualValue(uint32_t Value) { SetMaxValue(Value); }

protected:
    void Init() override
    {
        TVersionLimitMaxMinItem::Init();
        SetEqModeOn(true);
    }
};
