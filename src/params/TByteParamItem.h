#pragma once
// A parameter item holding an unsigned byte; also every digit segment of a digit-segmented device
// parameter. Its text is the plain decimal number. A Double given to it is truncated toward zero and
// keeps its low 8 bits (300.7 becomes 44). Digit segments accept whatever their limits accept.

#include "params/TByteParamMaxMinEqLimitItems.h"
#include "params/TNumericParamItem.h"

class TByteParamItem : public TNumericParamItem<uint8_t, TByteParamMaxMinEqLimitItems, TByteParamMaxMinLimitItem,
                           TByteParamEqualLimitItem> {
public:
    using TNumericParamItem::Create;
    void Create(TCollection* Collection, int32_t aParamID) override;

protected:
    QString FormatTyped(uint8_t aValue) const override { return QString::number(aValue); }
    bool FromDouble(double aValue, uint8_t& aResult) const override;
    bool LimitCheck(uint8_t aValue) override;
};
