#pragma once
// A parameter item holding a signed 32-bit integer. Its text has LeadingZeroNum digits at least (default
// 4). A Double given to it is truncated toward zero; one outside the 32-bit range (or not a number) is
// refused rather than wrapped.

#include "params/TIntegerParamMaxMinEqLimitItems.h"
#include "params/TNumericParamItem.h"

class TIntegerParamItem : public TNumericParamItem<int32_t, TIntegerParamMaxMinEqLimitItems,
                              TIntegerParamMaxMinLimitItem, TIntegerParamEqualLimitItem> {
public:
    using TNumericParamItem::Create;
    void Create(TCollection* Collection, int32_t aParamID) override;

protected:
    void Init() override;
    QString FormatTyped(int32_t aValue) const override;
    bool FromDouble(double aValue, int32_t& aResult) const override;
    bool LimitCheck(int32_t aValue) override;
};
