#pragma once
// A parameter item holding a Double. Its text has DecimalNum decimals (default 3), LeadingZeroNum
// integer digits at least and TrailingZeroNum decimals always shown.

#include "params/TFloatParamMaxMinEqLimitItems.h"
#include "params/TNumericParamItem.h"

class TFloatParamItem : public TNumericParamItem<double, TFloatParamMaxMinEqLimitItems, TFloatParamMaxMinLimitItem,
                            TFloatParamEqualLimitItem> {
public:
    using TNumericParamItem::Create;
    void Create(TCollection* Collection, int32_t aParamID) override;

protected:
    QString FormatTyped(double aValue) const override;
    bool FromDouble(double aValue, double& aResult) const override;
    bool LimitCheck(double aValue) override;
};
